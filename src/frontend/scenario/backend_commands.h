#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// backend-idle [SECONDS]: run frames until the backend has nothing queued, in
// flight or waiting for the main thread; fail when it is still busy after
// SECONDS (default 10) of real time.
// server-start: a fresh in-process server with an empty store, and the game's
// backend pointed at it. server-stop: stop the server the game talks to.
void addBackendCommands(ScenarioCommands& commands);

} // namespace sr
