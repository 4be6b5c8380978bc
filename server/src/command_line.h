// The server's command line, parsed without side effects.
#pragma once

#include "sr_server/server.h"

#include <string>
#include <vector>

namespace sr_server {

struct CommandLine {
    ServerConfig config;
    bool help = false;
};

// Throws std::invalid_argument naming the first bad argument.
CommandLine parseCommandLine(const std::vector<std::string>& args);
const char* usage();

} // namespace sr_server
