#pragma once
// What others use of the game's state, the floor of the game tier: the game
// manager that outlives scenes and the one way to the chosen level's entry,
// the progress record with its stored form and local save, the purchase
// flags, the coin balance (the one writer of "score"), the kill-cam choice the
// shot rules obey, the level's outcome that the rules report to, the scene
// names and preference keys, the boot scene's loader, and the weekly
// challenge being played.
#include "state/chosen_level.h"
#include "state/coins.h"
#include "state/do_not_destroy_on_load_per_name.h"
#include "state/game_data.h"
#include "state/game_manager.h"
#include "state/iap_data.h"
#include "state/kill_cam.h"
#include "state/level_outcome.h"
#include "state/level_setting.h"
#include "state/pref_keys.h"
#include "state/progress.h"
#include "state/scene_loader.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"
