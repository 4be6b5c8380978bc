#pragma once
// The main civilian that walks to its goal, runs when the zombie it watches
// comes near, stands scared at the goal and dies when that zombie catches it
// while it runs, or when it is shot. Either death brings up the level-failed
// panel 4 s later. Authored disabled; the intro cutscene wakes it.
#include "characters/civilian.h"
#include "characters/state_field.h"

namespace sr {

class Animator;

class PlayerFlee : public Civilian {
    SR_CLASS(PlayerFlee)
public:
    enum class AIState : int { idle = 0, walk = 1, run = 2, dead = 3 };

    static constexpr double kEvaluationInterval = 0.2;
    static constexpr double kCaughtDelay = 1.5;
    static constexpr float kRunSpeed = 3.0f;
    static constexpr float kCatchDistance = 2.0f;
    static constexpr float kArrivalDistance = 1.0f;

    Ref<SceneObject> walkToTarget; // the goal
    float distanceRun = 10;
    float distanceThreshold = 100;
    StateField<AIState> aiState = AIState::idle;
    Ref<Animator> characterAnim;

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Escape();
    void evaluate();
    void arriveOrHeadForGoal();
    void caughtDeath();
    void setDeathFlags();
    void playShotDeath() override;

    float finalDistance = 0;
};

} // namespace sr
