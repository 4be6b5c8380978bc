#pragma once
// What others use of the characters: the behaviours a scene puts on zombies,
// civilians, vehicles and props (the zombie's hunt, the fleeing civilians,
// waypoint followers, lifts, lights, spinners, timed removal).
// Internal: character_target.h, civilian_level_failed.h and state_field.h,
// parts the characters share among themselves.
#include "characters/character_child.h"
#include "characters/civilian.h"
#include "characters/destroy_object.h"
#include "characters/edge_climb_trigger_activate.h"
#include "characters/enemy_handler.h"
#include "characters/headlight_flash.h"
#include "characters/light_behavior_auto.h"
#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/random_movement.h"
#include "characters/ring_lift.h"
#include "characters/rotate.h"
#include "characters/way_point_follower.h"
#include "characters/ways.h"
#include "characters/weapon_rotation.h"
#include "characters/zombie.h"
#include "characters/zombie_ai.h"
