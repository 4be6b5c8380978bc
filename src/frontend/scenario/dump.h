#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "frontend/scenario/interpreter.h"
#include "platform/core/engine.h"

namespace sr {

// Snapshot of the live scenes: objects with name, tag, active state, position
// and every component's named fields.
nlohmann::json dumpScenes(Engine& engine);
// "dump": prints that snapshot on stdout.
void addDumpCommands(ScenarioCommands& commands);

} // namespace sr
