#pragma once
// A civilian that stands scared where it is and dies when the zombie it
// watches comes within 1 unit; it dies again every 5.7 s while the zombie
// stays there. Authored disabled; the intro cutscene wakes it.
#include "characters/civilian.h"

namespace sr {

class Animator;

class PlayerFlee2 : public Civilian {
    SR_CLASS(PlayerFlee2)
public:
    static constexpr double kEvaluationInterval = 0.2;
    static constexpr double kDeathDelay = 1.5;
    static constexpr double kPanelDelay = 4.0;
    static constexpr float kCatchDistance = 1.0f;

    Ref<Animator> player2Anim; // nm, its agent, is never given a destination

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence Attack();
    void playShotDeath() override;
};

} // namespace sr
