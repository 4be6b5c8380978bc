#pragma once
// What others use of the window shell: running the game in a window, watching
// a replay there or filming its kill-cam clip, and the scenario commands only
// a window run has. Internal: the session, its controls, settings panel,
// overlay and captions, the kill-cam clips it keeps and the Save clip button.
#include "frontend/window/kill_cam_film.h"
#include "frontend/window/window_bench.h"
#include "frontend/window/window_commands.h"
#include "frontend/window/window_look_commands.h"
#include "frontend/window/replay_viewer.h"
#include "frontend/window/replay_viewer_commands.h"
#include "frontend/window/window_main.h"
#include "frontend/window/window_scenery_commands.h"
