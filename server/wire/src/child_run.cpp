/*
 * Starts a program with its stdout on a pipe, collects what it prints until end of file, then
 * reaps it and reports how it ended. The read loop also stops on the time limit, the cancel flag
 * or too much output. Each of these sets the outcome's problem text, which is what later decides
 * both the kill and whether the exit status is looked at. A separate helper finds the path of the
 * running executable.
 */
#include "sr_wire/child_run.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sr_wire {

namespace {

struct Pipe {
    int read = -1, write = -1;
    ~Pipe() {
        if (read >= 0) ::close(read);
        if (write >= 0) ::close(write);
    }
};

} // namespace

ChildOutcome runChild(const std::vector<std::string>& argv, const ChildLimits& limits) {
    ChildOutcome outcome;
    const auto fail = [&](std::string why) {
        outcome.problem = std::move(why);
        return outcome;
    };
    if (argv.empty()) return fail("nothing to run");
    Pipe out;
    int ends[2];
    // Close-on-exec keeps both pipe ends from leaking into the new program; the copy made on
    // descriptor 1 by dup2 does not carry the flag, so stdout survives.
    if (::pipe2(ends, O_CLOEXEC) != 0) return fail(std::strerror(errno));
    out.read = ends[0];
    out.write = ends[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    if (limits.quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // A group of its own, so a kill reaches what it started in turn.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which the kill below relies on.
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out.write);
    // With our write end gone, end of file arrives once the child's side closes; -1 keeps the
    // destructor from closing the same number twice.
    out.write = -1;
    if (spawned != 0) return fail("cannot run " + argv[0] + ": " + std::strerror(spawned));

    constexpr long kCancelCheckMs = 100;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limits.seconds);
    char chunk[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.problem = "it ran past its limit of " + std::to_string(static_cast<int>(limits.seconds)) + " s";
            break;
        }
        if (limits.cancel && limits.cancel->load()) {
            outcome.problem = "it was called off";
            break;
        }
        pollfd ready{out.read, POLLIN, 0};
        // Sleeps at most 100 ms, so the cancel flag is seen soon, and less near the deadline: with
        // 30 ms left it waits 30.
        if (::poll(&ready, 1, static_cast<int>(std::min<long>(left.count(), kCancelCheckMs))) < 0 && errno != EINTR) break;
        // A timeout or an interrupted poll leaves this zero; a hangup sets it, so the read below
        // gets to see end of file.
        if (!ready.revents) continue;
        const ssize_t n = ::read(out.read, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        outcome.out.append(chunk, static_cast<std::size_t>(n));
        if (outcome.out.size() > limits.outBytes) {
            outcome.problem = "it printed more than " + std::to_string(limits.outBytes) + " bytes";
            break;
        }
    }
    // A negative pid signals the whole process group.
    if (!outcome.problem.empty()) ::kill(-pid, SIGKILL);
    int status = 0;
    // Reaps the child on every path after a successful start, killed or not, so no zombie stays
    // behind.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (outcome.problem.empty()) {
        outcome.finished = WIFEXITED(status);
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (!outcome.finished) outcome.problem = "it was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    return outcome;
}

std::string gameProgramPath() {
    // With an error code the lookup does not throw; a failure yields an empty path, which fails
    // the name comparison.
    std::error_code failed;
    const auto own = std::filesystem::read_symlink("/proc/self/exe", failed);
    return own.filename() == "sniper-rescue" ? own.string() : std::string();
}

} // namespace sr_wire
