#pragma once
#include "frontend/scenario.h"

namespace sr {

// The engine-level commands: boot, load, frames, advance, call, set, prefs, keys, expectations.
void addCoreCommands(ScenarioCommands& commands);
// Every command the game offers; each subsystem adds its own.
ScenarioCommands allScenarioCommands();

} // namespace sr
