#pragma once
// The player's hit points and death. Damage has an amount and no attacker;
// the player dies when its hit points fall below 1. Dying stops the controls,
// 2 s of game time later runs the onDeathShown bindings (the failed panel) and
// 1 s after that stops the world (time scale 0). A dead player takes no damage.
#include "platform/core/behaviour.h"
#include "platform/core/operations.h"

namespace sr {

class PlayerDamage : public Behaviour {
    SR_CLASS(PlayerDamage)
public:
    float hitPoints = 100.0f;
    EventList onDeathShown;

    void ApplyDamage(float amount);
    bool isDead() const { return dead_; }

    void inspect(Inspector& in) override;

private:
    Sequence DeathRoad();
    bool dead_ = false;
};

} // namespace sr
