#pragma once
// A civilian that stands scared where it is and dies when the zombie it
// watches comes within 1 unit; it dies again every 5.7 s while the zombie
// stays there. Authored disabled; the intro cutscene wakes it.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class Animator;
class NavAgent;

class PlayerFlee2 : public Behaviour {
    SR_CLASS(PlayerFlee2)
public:
    static constexpr double kEvaluationInterval = 0.2;
    static constexpr double kDeathDelay = 1.5;
    static constexpr double kPanelDelay = 4.0;
    static constexpr float kCatchDistance = 1.0f;

    Ref<Animator> player2Anim;
    Ref<NavAgent> nm; // the root's own agent; never given a destination

    // The shot death of a standing civilian: it stops watching, plays its
    // death and fails the level 4 s later, once.
    void CivilianDied();

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Attack();

    Ref<SceneObject> target; // the watched zombie collider
    SequenceHandle attack_;
    bool died_ = false;
};

} // namespace sr
