#pragma once
// Scenario checks of what a shot's strike shows in the window: blood at the
// hit point by the second frame and the stain it leaves on the ground under
// it, and the hit marker on the reticle.
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"

namespace sr {

void addWindowStrikeCommands(ScenarioCommands& commands, WindowCommandTarget& target);

} // namespace sr
