/*
 * Finds the weapon in hand and taps its control, comparing the shot counter before and after to
 * tell whether a round left. When a rack exists its answer stands, and no other weapon is looked
 * for.
 */
#include "frontend/autoplay/fire_control_presser.h"

#include "platform/fpkit/weapon_rack.h"
#include "platform/ui/button_widget.h"

namespace sr {

Weapon* playerWeapon(Engine& engine) {
    if (auto* rack = engine.findBehaviour<WeaponRack>()) return rack->current();
    return engine.findBehaviour<Weapon>();
}

bool pressFireControl(Weapon& weapon) {
    const int before = weapon.shotsFired;
    auto* control = weapon.fireControl.tryGet();
    if (auto* button = control ? control->get<ButtonWidget>() : nullptr) {
        button->press();
        button->release();
    } else {
        weapon.fire();
    }
    return weapon.shotsFired > before;
}

} // namespace sr
