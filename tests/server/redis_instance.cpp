/*
 * Runs one redis-server per test program on a loopback port and removes it at exit.
 * RedisInstance::shared calls startRedis once under a mutex, which launches the process and polls
 * it with PING until it replies. Tests share that process, so freshUrl separates them by emptying
 * it rather than by starting another. Anything still using the URL from an earlier call loses its
 * data too.
 */
#include "redis_instance.h"

#include "process.h"
#include "redis_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace sr_test {

namespace {

std::string urlOf(int port) { return "redis://127.0.0.1:" + std::to_string(port); }

// Opens a new connection for each probe. A refused connection arrives as RedisDown and counts as
// not ready yet, and an error reply is not a status reply, so it gives false too.
bool answers(int port)
{
    try {
        sr_server::RedisLink link(sr_server::parseRedisUrl(urlOf(port)));
        return link.command({"PING"})->type == REDIS_REPLY_STATUS;
    } catch (const sr_server::RedisDown&) {
        return false;
    }
}

std::unique_ptr<RedisInstance> startRedis(std::string* reason)
{
    std::string server = onPath("redis-server");
    if (server.empty()) {
        *reason = "redis-server not found (Debian package redis-server)";
        return nullptr;
    }
    std::string pattern = (fs::temp_directory_path() / "sr-redis-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        *reason = "cannot make a temporary directory";
        return nullptr;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        int port = freeLoopbackPort();
        int out = -1;
        pid_t pid = startProgram({server, "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
                                  "--appendonly", "no", "--dir", pattern, "--logfile", pattern + "/redis.log"},
                                 &out);
        // Redis logs to its own file and nobody reads this pipe, so its end is closed rather than
        // kept open for the program's life.
        close(out);
        auto instance = std::make_unique<RedisInstance>(pid, port, pattern);
        // Up to 100 probes with 50 ms pauses give the server about five seconds; a child that has
        // already exited ends the wait early.
        for (int i = 0; i < 100; ++i) {
            if (answers(port)) return instance;
            if (waitpid(pid, nullptr, WNOHANG) == pid) break; // the port was taken meanwhile
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    *reason = "redis-server would not start; see its log in a sr-redis- folder";
    return nullptr;
}

} // namespace

int freeLoopbackPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port is left at 0, so the kernel picks a free one and getsockname reads it back. Closing
    // the socket releases it for the program about to start.
    bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

RedisInstance* RedisInstance::shared(std::string* reason)
{
    static std::mutex mutex;
    static std::unique_ptr<RedisInstance> instance;
    static bool tried = false;
    static std::string why;
    std::lock_guard lock(mutex);
    if (!tried) {
        // Marked before starting, so a failure is remembered and each later caller gets its reason
        // without another wait.
        tried = true;
        instance = startRedis(&why);
    }
    if (!instance && reason) *reason = why;
    return instance.get();
}

RedisInstance::RedisInstance(pid_t pid, int port, std::string dir) : pid_(pid), port_(port), dir_(std::move(dir)) {}

RedisInstance::~RedisInstance()
{
    // Zero means the child is still running. If it was already reaped, waitpid gives -1 and no
    // signal is sent to a pid that may now belong to another process.
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        // Waiting after the kill reaps the child and ensures it is gone before its directory is
        // removed.
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

std::string RedisInstance::freshUrl()
{
    sr_server::RedisLink(sr_server::parseRedisUrl(urlOf(port_))).command({"FLUSHALL"});
    return urlOf(port_);
}

bool RedisInstance::waitForRanks(int timeoutMs)
{
    sr_server::RedisLink link(sr_server::parseRedisUrl(urlOf(port_)));
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The steady clock keeps the deadline true if the system time is changed. The key is read
    // before the deadline is checked, so even a timeout of 0 looks once.
    while (link.command({"EXISTS", "sr:ranks:ready"})->integer != 1) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace sr_test
