#pragma once
// A pass over a replay with the game set up as the command line asks: the
// session's files copied afresh, the replay's backend paced by its frames,
// the log to the capture, the replay's scenario lines run by the scenario's
// commands. The window's viewer starts one per seek back; a maker of
// pictures from a replay can start its own, window or none.
#include <memory>
#include <string>

#include "frontend/program/command_line.h"
#include "frontend/replay/replay.h"
#include "frontend/scenario/scenario.h"
#include "platform/backend/backend.h"

namespace sr {

struct PlaybackSetup {
    const ProgramOptions& options;
    const Replay& replay;
    std::string dataDir;
    BackendSettings backend;
    const ScenarioCommands& commands;
};

// The pass at frame 0; setup, capture and the replay must outlive it.
std::unique_ptr<ReplayPass> startPlayback(const PlaybackSetup& setup, const std::shared_ptr<CaptureSink>& capture);

} // namespace sr
