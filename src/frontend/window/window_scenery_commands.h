#pragma once
// Scenario checks that the scenery is drawn: a dressing model's pieces in
// view change the frame (drawn with the dressing and without it), and the
// sky holds clouds.
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"

namespace sr {

void addWindowSceneryCommands(ScenarioCommands& commands, WindowCommandTarget& target);

} // namespace sr
