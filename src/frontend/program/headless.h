#pragma once
// --headless: the fixed clock, no window. Runs the scenario, lets the
// marksman play, or boots to the main menu and shows the log.
#include <vector>

#include "frontend/program/command_line.h"
#include "frontend/scenario/scenario.h"

namespace sr {

// Exit status of the scenario or the autoplay; 0 once "MainMenu" is reached.
int runHeadless(Engine& engine, CaptureSink& capture, const ProgramOptions& options,
                const std::vector<ScenarioLine>& scenario, const ScenarioCommands& commands);

} // namespace sr
