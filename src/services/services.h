#pragma once
// What others use of the game's services: adverts (ads manager), sound (sound
// manager, the named clip table and the screens' sound calls) and the
// leaderboard panel. The backend client is a module of its own
// (services/backend/backend.h).
// Internal: singleton.h.
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/leaderboard_manager.h"
#include "services/sound_calls.h"
#include "services/sound_manager.h"
