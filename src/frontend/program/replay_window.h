#pragma once
// --replay FILE without --headless: the replay watched in the window (or the
// scenario run against the viewer), each pass over it on a fresh engine.
#include <string>
#include <vector>

#include "frontend/program/command_line.h"
#include "frontend/replay/replay.h"
#include "frontend/scenario/scenario.h"
#include "frontend/window/window.h"
#include "platform/backend/backend.h"

namespace sr {

struct ReplayWindowRun {
    const ProgramOptions& options;
    const Replay& replay;
    std::string dataDir;
    BackendSettings backend;
    const std::vector<ScenarioLine>& scenario;
    const ScenarioCommands& commands;
    WindowCommandTarget& windowTarget;
    ReplayViewerTarget& viewerTarget;
};

int runReplayWindow(const ReplayWindowRun& run);

} // namespace sr
