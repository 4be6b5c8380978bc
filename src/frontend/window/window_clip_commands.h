#pragma once
// Scenario commands for the kill-cam clip in the window: whether the result
// panel offers Save clip, pressing it, and the clip a save or a share put in
// shared/ beside the preferences (waited for while it is made, no frames run).
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"

namespace sr {

void addWindowClipCommands(ScenarioCommands& commands, WindowCommandTarget& target);

} // namespace sr
