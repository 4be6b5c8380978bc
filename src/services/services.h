#pragma once
// What others use of the game's services: adverts (ads manager), sound (sound
// manager, the named clip table and the screens' sound calls), the backend
// client, the seam through which the level-complete step and the menus reach
// it, and the leaderboard panel with its rows.
// Internal: the backend client's parts (backend_outbox.h,
// backend_stats.h, retry_schedule.h, stored_records.h) and singleton.h.
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/backend_manager.h"
#include "services/backend_seam.h"
#include "services/leaderboard_manager.h"
#include "services/player_data.h"
#include "services/sound_calls.h"
#include "services/sound_manager.h"
