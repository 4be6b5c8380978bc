#pragma once
// --replay FILE: the replay played back, the scenario lines it holds run by
// the scenario's own commands.
#include <string>

#include "frontend/replay/replay.h"
#include "frontend/scenario/scenario.h"

namespace sr {

// Runs a replay's scenario lines with the scenario's own commands.
CommandPlayer scenarioLines(Engine& engine, CaptureSink& capture, const ScenarioCommands& commands);

// 0, or 2 when the replay went apart from its run.
int runReplay(Engine& engine, CaptureSink& capture, const Replay& replay, const std::string& path,
              const ScenarioCommands& commands);

} // namespace sr
