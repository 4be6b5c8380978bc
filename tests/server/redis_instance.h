// A private Redis for one test program: a loopback port, a temporary
// directory, nothing saved to disk, stopped at exit.
#pragma once

#include <sys/types.h>

#include <string>

namespace sr_test {

class RedisInstance {
public:
    // The program's Redis, started on first use; nullptr when redis-server is
    // missing or would not start (why goes to *reason).
    static RedisInstance* shared(std::string* reason);

    // Its URL for --redis, emptied of whatever an earlier test left.
    std::string freshUrl();
    // True once the servers have loaded the boards into it, waiting at most timeoutMs.
    bool waitForRanks(int timeoutMs);

    RedisInstance(pid_t pid, int port, std::string dir);
    ~RedisInstance();

private:
    pid_t pid_;
    int port_;
    std::string dir_;
};

// A loopback port free a moment ago, for a program that takes no port 0.
int freeLoopbackPort();

} // namespace sr_test
