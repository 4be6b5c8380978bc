#pragma once
// What others use of the first-person kit: the player's root, input and
// damage, the rifles and the rack that holds them.
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_damage.h"
#include "platform/fpkit/player_input.h"
#include "platform/fpkit/weapon.h"
#include "platform/fpkit/weapon_rack.h"
