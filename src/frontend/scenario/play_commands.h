#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// Play-scene commands: pressing buttons through their bindings and checking
// the scale that panel animations give them.
void addPlayCommands(ScenarioCommands& commands);

} // namespace sr
