#include "platform/fpkit/weapon_rack.h"

#include <string>

#include "platform/core/engine.h"

namespace sr {

Weapon* WeaponRack::current() {
    chooseStartingWeapon();
    return current_ >= 0 ? weapons[current_].tryGet() : nullptr;
}

int WeaponRack::currentIndex() {
    chooseStartingWeapon();
    return current_;
}

bool WeaponRack::select(int index) {
    chosen_ = true;
    Weapon* chosen = index >= 0 && index < static_cast<int>(weapons.size()) ? weapons[index].tryGet() : nullptr;
    if (!chosen || !chosen->available) {
        engine().log().warning("WeaponRack on \"" + object().name() + "\": weapon " + std::to_string(index) +
                               " is not available");
        return false;
    }
    current_ = index;
    for (auto& weapon : weapons)
        if (Weapon* w = weapon.tryGet()) w->object().setActive(w == chosen);
    return true;
}

void WeaponRack::chooseStartingWeapon() {
    if (chosen_) return;
    if (select(startingWeaponRule ? startingWeaponRule() : startingWeapon)) return;
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (Weapon* w = weapons[i].tryGet(); w && w->available && select(i)) return;
}

void WeaponRack::onFrame() { chooseStartingWeapon(); }

void WeaponRack::inspect(Inspector& in) {
    in.field("startingWeapon", startingWeapon);
    in.field("current", current_);
}

} // namespace sr
