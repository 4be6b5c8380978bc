#pragma once
// In the play scene: a weapon of the first-person kit is the player's when
// the integer preference named after its object, in lower case, holds 1.
// Only "sniper" coincides with a key the shop writes.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/fpkit/weapon.h"

namespace sr {

class WeaponEnabler : public Behaviour {
    SR_CLASS(WeaponEnabler)
public:
    std::vector<Ref<Weapon>> weapons;

    void onBeforeFirstFrame() override;
};

// The kit player's starting position in its weapon order: the stored
// "WeaponSelected", except in sniper play (mode 1), which starts on position 1.
int startingWeaponPosition(Engine& engine);

} // namespace sr
