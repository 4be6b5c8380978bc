#pragma once
// What others use of the backend module: the client of sniper-rescue-server
// (login, display name, user data, statistics, leaderboard), its settings,
// and running frames until it is idle.
// Internal: backend_replies.h (reading replies), backend_worker.h (the worker
// thread) and http_exchange.h (one HTTP call).
#include "platform/backend/backend_idle.h"
#include "platform/backend/backend_service.h"
#include "platform/backend/backend_settings.h"
