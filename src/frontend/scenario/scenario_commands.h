#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// Every command the game offers; each subsystem adds its own.
ScenarioCommands allScenarioCommands();

} // namespace sr
