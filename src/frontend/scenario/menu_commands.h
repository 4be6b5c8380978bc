#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// Menu-screen commands: typing into a field, a button's clickable flag, the
// sounding clips, and what the game asked of the device (URLs, quitting,
// sharing), plus counting log lines.
void addMenuCommands(ScenarioCommands& commands);

} // namespace sr
