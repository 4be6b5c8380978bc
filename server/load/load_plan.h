// What one run of the load tool does, read from its command line.
#pragma once

#include <string>
#include <vector>

namespace sr_load {

struct LoadPlan {
    std::string db = "";  // a store for an in-process server; empty with --url
    std::string url = ""; // an already running server on this machine
    int players = 100000;
    int seeded = 0;         // players written into a SQLite store before it opens
    int firstPlayer = 0;    // the first device's number: runs on one store each log in players of their own
    int clients = 32;       // for the reads and the bare handler
    int writeClients = 128; // for logins, stats and saves
    int requests = 20000; // per endpoint after the players are in
    int serverThreads = 0; // 0 = clients + 4
    double maxSecondsPerPhase = 120;
    std::string tokensOut = ""; // where the logged-in players' tokens go, one a line (for wrk)
    bool serveBare = false;     // only serve the bare handler, until SIGTERM or SIGINT
};

// Throws std::invalid_argument; refuses any --url that is not a loopback address.
LoadPlan parseLoadPlan(const std::vector<std::string>& args);
bool isLoopbackHost(const std::string& host);
const char* loadUsage();

} // namespace sr_load
