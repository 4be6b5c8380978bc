#pragma once
// The player's trigger finger, shared by the marksman and the scenario
// commands: every shot goes through the weapon's on-screen fire control, as a
// player's would, so a hidden control or input switched off fires nothing.
#include "platform/core/engine.h"
#include "platform/fpkit/weapon.h"

namespace sr {

// The weapon in the player's hand; null when there is none.
Weapon* playerWeapon(Engine& engine);
// Taps the weapon's fire control (the weapon itself when it has none);
// true when a round left the weapon.
bool pressFireControl(Weapon& weapon);

} // namespace sr
