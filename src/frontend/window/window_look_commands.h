#pragma once
// Scenario checks of how the scene's figures look in the window, made on
// pictures of one object drawn alone (its silhouette on black) beside the
// frame: limbs that move, a body that lies, colours told apart (each object
// seen with the view turned on it), and the share of the scope a target covers.
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"

namespace sr {

void addWindowLookCommands(ScenarioCommands& commands, WindowCommandTarget& target);

} // namespace sr
