#pragma once
// What others use of the backend client: the manager that logs in, saves the
// progress record to the account and fetches the leaderboard; the seam
// through which the level-complete step and the menus reach it; the rows it
// delivers and the place a leaderboard panel registers to take them.
// Internal: backend_outbox.h, backend_stats.h, retry_schedule.h, stored_records.h.
#include "services/backend/backend_manager.h"
#include "services/backend/backend_seam.h"
#include "services/backend/leaderboard_delivery.h"
#include "services/backend/leaderboard_view.h"
#include "services/backend/player_data.h"
