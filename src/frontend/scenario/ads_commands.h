#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// Scripting the simulated ad network: fill, outcomes, banner taps, and what is on screen.
void addAdsCommands(ScenarioCommands& commands);

} // namespace sr
