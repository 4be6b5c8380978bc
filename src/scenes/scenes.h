#pragma once
// What others use of the scenes: the whole authored game (every scene in
// build order with its data assets), the ten levels read from
// data/levels.json, the weekly challenge's generated level, the menus' data from data/menus.json, and the look of an
// authored object (props/shapes.h).
// Internal: each scene's builder files, the level props, cameras and clips,
// the shot rig and the contact layers.
#include "scenes/challenge_level.h"
#include "scenes/challenge_levels.h"
#include "scenes/game.h"
#include "scenes/level_content.h"
#include "scenes/menu_data.h"
#include "scenes/props/shapes.h"
