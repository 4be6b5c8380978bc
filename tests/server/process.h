// Starting helper programs without a shell: argument vectors only.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace sr_test {

// Runs a program to its end with stdout and stderr going to logPath; its exit status.
int runProgram(const std::vector<std::string>& argv, const std::string& logPath);

// Starts a program whose stdout comes back through *stdoutFd; its pid.
pid_t startProgram(const std::vector<std::string>& argv, int* stdoutFd);

// The first line a started program prints, waiting at most timeoutMs.
std::string readLine(int fd, int timeoutMs);

// The full path of a program found on PATH, or "" when there is none.
std::string onPath(const std::string& name);

} // namespace sr_test
