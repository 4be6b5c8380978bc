/*
 * Keeps one weapon of the rack in hand. Both getters and the frame callback first settle the
 * starting choice, and that choice and select() go through take(), which checks the slot, records
 * it and shows that weapon's object alone.
 */
#include "platform/fpkit/weapon_rack.h"

#include <string>

#include "platform/core/engine.h"

namespace sr {

Weapon* WeaponRack::current() {
    chooseStartingWeapon();
    // The index is -1 until a take succeeds, and the slot's weapon may be gone by now, so callers
    // must handle null.
    return current_ >= 0 ? weapons[current_].tryGet() : nullptr;
}

int WeaponRack::currentIndex() {
    chooseStartingWeapon();
    return current_;
}

bool WeaponRack::select(int index) { return take(index, true); }

bool WeaponRack::take(int index, bool sayWhenRefused) {
    // Set even when the weapon is refused, so a rack with nothing to hold searches and warns once,
    // not every frame.
    chosen_ = true;
    Weapon* chosen = index >= 0 && index < static_cast<int>(weapons.size()) ? weapons[index].tryGet() : nullptr;
    if (!chosen || !chosen->available) {
        if (sayWhenRefused)
            engine().log().warning("WeaponRack on \"" + object().name() + "\": weapon " + std::to_string(index) +
                                   " is not available");
        return false;
    }
    current_ = index;
    for (auto& weapon : weapons)
        if (Weapon* w = weapon.tryGet()) w->object().setActive(w == chosen);
    return true;
}

// A starting weapon not owned quietly gives way to the first one that is; only
// a rack with nothing to hold says so.
void WeaponRack::chooseStartingWeapon() {
    if (chosen_) return;
    if (take(startingWeaponRule ? startingWeaponRule() : startingWeapon, false)) return;
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i)
        if (Weapon* w = weapons[i].tryGet(); w && w->available && take(i, false)) return;
    engine().log().warning("WeaponRack on \"" + object().name() + "\": no weapon is available");
}

void WeaponRack::onFrame() { chooseStartingWeapon(); }

void WeaponRack::inspect(Inspector& in) {
    in.field("startingWeapon", startingWeapon);
    in.field("current", current_);
}

} // namespace sr
