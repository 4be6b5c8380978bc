#pragma once
// A zombie's hunt for the level's main civilian: a four-state machine (idle,
// chasing, running, attack) evaluated every 0.2 s of game time, driving the
// navigation agent and the animator's bools. Zombies never hurt the player and
// never count themselves: the shot rules wound and kill them through these
// fields and sequences. Authored disabled; the intro cutscene wakes it.
#include <vector>

#include "characters/state_field.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class Animator;
class AudioSource;
class NavAgent;
class RigidBody;
class SliderWidget;

class ZombieAI : public Behaviour {
    SR_CLASS(ZombieAI)
public:
    enum class AIState : int { idle = 0, chasing = 1, running = 2, attack = 3 };

    static constexpr double kEvaluationInterval = 0.2;
    static constexpr float kWalkSpeed = 0.5f;
    static constexpr float kRunSpeed = 3.5f;
    static constexpr double kHitRecovery = 1.3;
    static constexpr double kGroanDelay = 3.0;

    Ref<NavAgent> nm; // the root's own agent, taken at start
    StateField<AIState> aiState = AIState::idle;
    float distanceThreshold = 30; // notice distance
    float runThreshold = 15;
    float attackThreshold = 2;
    Ref<Animator> zombieAnim;
    Ref<RigidBody> rb;                // the root's own body, taken at start
    Ref<SliderWidget> zombieHealth;   // value: hits the zombie can still take
    int maxHits = 1;
    Ref<SceneObject> zombieSlider;    // the health bar's object
    Ref<AudioSource> audioSource;     // the root's own source, taken at start
    AudioClipRef zombieGroanClip;
    AudioClipRef zombieDieClip;

    // Started by the shot rules on a non-lethal body hit: 1.3 s later the hit
    // pose ends, the zombie drops to idle and one more FollowAttack starts.
    Sequence HitOff();
    // Started by the shot rules when the last zombie dies by a body shot.
    Sequence GameComplete();
    void HitCall();
    void Die();

    // The kill: stops every running FollowAttack. The zombie counts as dead
    // from then on, and no later hit recovery starts its chase again.
    void StopFollowAttacks();
    bool dead() const { return dead_; }
    // Running chase-and-attack instances (one, plus one per recovered hit).
    std::size_t followAttackCount() const;

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    // The chase-and-attack machine: evaluate() now and every 0.2 s.
    Cadence FollowAttack();
    // Asks the memory for what an evaluation reads beyond the behaviour.
    void prefetchEvaluation() const;
    Sequence ZombieGroanSound();
    void startFollowAttack();
    void evaluate();
    glm::vec3 civilianPosition() const;

    Ref<SceneObject> tr_Player; // always the main civilian
    Transforms* transforms_ = nullptr; // its object's, for reading ahead
    Transforms::Slot slot_ = 0;
    std::vector<SequenceHandle> followAttacks_;
    bool dead_ = false;
};

} // namespace sr
