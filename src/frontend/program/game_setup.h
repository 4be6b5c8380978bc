#pragma once
// The game on an engine as the command line asks: device, backend (or a
// replay's recorded one), replays kept, then the game's scenes and services.
#include <string>

#include "frontend/program/command_line.h"
#include "frontend/replay/replay.h"
#include "platform/backend/backend.h"

namespace sr {

class Engine;

void setUpGame(Engine& engine, const ProgramOptions& options, const BackendSettings& backend, const Replay* replay);

// The folder a path lies in, "." for a bare name.
std::string folderOf(const std::string& path);

} // namespace sr
