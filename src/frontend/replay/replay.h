#pragma once
// What others use of the replay front end: keeping each level's replay beside
// the preferences, playing one back headless (or verifying a weekly
// challenge's score from it), and a pass over one for a viewer to pace.
// Internal: challenge_upload.h, the score sent with its replay.
#include "frontend/replay/level_opening.h"
#include "frontend/replay/replay_keeper.h"
#include "frontend/replay/replay_pass.h"
#include "frontend/replay/replay_playback.h"
