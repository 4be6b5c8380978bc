#pragma once
// Runs a program of our own to its end and hands back what it printed: an
// argument vector, never a shell, stdin from /dev/null, and a time limit
// after which it is killed.
#include <string>
#include <vector>

namespace sr {

struct ChildOutcome {
    bool finished = false; // false: it could not start, or ran past the limit and was killed
    int exitStatus = -1;
    std::string out;       // its stdout, at most outLimit bytes
    std::string problem;   // why it did not finish
};

ChildOutcome runChild(const std::vector<std::string>& argv, double timeLimitSeconds, std::size_t outLimit = 1 << 20);

// This program's own path (/proc/self/exe), to run another copy of it.
std::string ownProgramPath();

} // namespace sr
