#pragma once
// Scenario commands for --replay FILE in the window: the viewer's speed,
// pause, scrub and bullet camera, where it stands, and a player's presses on
// its controls and keys. A scenario's frames there are the viewer's shown
// pictures.
#include "frontend/scenario/scenario.h"
#include "frontend/window/replay_viewer.h"

namespace sr {

struct ReplayViewerTarget {
    ReplayViewer* viewer = nullptr; // set once the window is open
};

void addReplayViewerCommands(ScenarioCommands& commands, ReplayViewerTarget& target);

} // namespace sr
