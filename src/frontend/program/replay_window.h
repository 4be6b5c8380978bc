#pragma once
// --replay FILE without --headless: the replay watched in the window (or the
// scenario run against the viewer), each pass over it on a fresh engine.
#include <vector>

#include "frontend/program/playback_pass.h"
#include "frontend/window/window.h"

namespace sr {

struct ReplayWindowRun {
    PlaybackSetup playback;
    const std::vector<ScenarioLine>& scenario;
    WindowCommandTarget& windowTarget;
    ReplayViewerTarget& viewerTarget;
};

int runReplayWindow(const ReplayWindowRun& run);

} // namespace sr
