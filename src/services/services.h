#pragma once
// What others use of the game's services: adverts (ads manager), sound (sound
// manager and the named clip table), the backend client, the seam through
// which the level-complete step sends progress, and the leaderboard panel with
// its rows.
// Internal: the backend client's parts (backend_device.h, backend_outbox.h,
// backend_stats.h, retry_schedule.h, stored_records.h) and singleton.h.
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/backend_manager.h"
#include "services/backend_seam.h"
#include "services/leaderboard_manager.h"
#include "services/player_data.h"
#include "services/sound_manager.h"
