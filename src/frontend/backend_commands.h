#pragma once
#include "frontend/scenario.h"

namespace sr {

// backend-idle [SECONDS]: run frames until the backend has nothing queued, in
// flight or waiting for the main thread; fail when it is still busy after
// SECONDS (default 10) of real time.
void addBackendCommands(ScenarioCommands& commands);

} // namespace sr
