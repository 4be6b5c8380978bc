#pragma once
// What others use of the first-person kit: the player's root, input and
// damage, the rifles, the rack that holds them and the scoped rifle's sway.
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_damage.h"
#include "platform/fpkit/player_input.h"
#include "platform/fpkit/scope_sway.h"
#include "platform/fpkit/weapon.h"
#include "platform/fpkit/weapon_rack.h"
