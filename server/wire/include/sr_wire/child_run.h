// Runs a program of our own to its end and hands back what it printed: an
// argument vector, never a shell, stdin from /dev/null, and a time limit
// after which it is killed. The game asks another copy of itself for the
// week's challenge level; the server has the game re-run an uploaded replay.
#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace sr_wire {

struct ChildOutcome {
    bool finished = false; // false: it could not start, or ran past the limit and was killed
    int exitStatus = -1;
    std::string out;       // its stdout, at most outLimit bytes
    std::string problem;   // why it did not finish
};

struct ChildLimits {
    double seconds = 60;
    std::size_t outBytes = 1 << 20;
    bool quiet = false;                          // its stderr goes to /dev/null instead of ours
    const std::atomic<bool>* cancel = nullptr;   // set: it is killed within a tenth of a second
};

ChildOutcome runChild(const std::vector<std::string>& argv, const ChildLimits& limits);

// This program's own path (/proc/self/exe) when it is the game
// ("sniper-rescue"), to run another copy of it; empty otherwise, so a test
// program never starts copies of itself.
std::string gameProgramPath();

} // namespace sr_wire
