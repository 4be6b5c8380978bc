#pragma once
// Frame figures for the window benchmarks: scenario commands that time real
// frames (the whole of one: engine step, drawing, swap) and build the
// 1,000-zombie stress crowd.
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"

namespace sr {

void addWindowBenchCommands(ScenarioCommands& commands, WindowCommandTarget& target);

} // namespace sr
