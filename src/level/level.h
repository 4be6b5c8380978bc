#pragma once
// What others use of the level: the play scene's controller (UIManager) and
// its panels (briefing, pause, finish, game over, watch video), the intro
// cutscene, the two countdowns, the back-key pause and the scenery switch;
// the result panels' summary, their replay share button and the HUD's status lines.
// Internal: play_services.h, pop_in.h and show_hud.h, which the controller
// and its panels use themselves.
#include "level/back_press_pause.h"
#include "level/cut_scene_script.h"
#include "level/disable_intro.h"
#include "level/enviroment_enabler.h"
#include "level/finish_pannel_handler.h"
#include "level/game_over_handler.h"
#include "level/game_play_handler.h"
#include "level/hud_status.h"
#include "level/objective_handler.h"
#include "level/pause_pannel_handler.h"
#include "level/replay_share.h"
#include "level/result_summary.h"
#include "level/timer.h"
#include "level/timer_script.h"
#include "level/ui_manager.h"
#include "level/watch_video_handler.h"
