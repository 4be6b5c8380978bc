// Token buckets by key (a client address, a device hash, an account), in this
// process's memory or, given a shared state, in Redis for every instance.
#pragma once

#include "shared_state.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sr_server {

class RateLimiter {
public:
    // name keeps this limiter's buckets apart from other limiters' in the shared state.
    RateLimiter(std::string name, int perMinute, SharedState* shared = nullptr)
        : name_(std::move(name)), perMinute_(perMinute), shared_(shared)
    {
    }

    // 0 when the request may go; otherwise the seconds until a token is back.
    int64_t take(const std::string& key, int64_t nowMicros) { return use(key, nowMicros, true); }
    // What take would answer, without taking.
    int64_t wait(const std::string& key, int64_t nowMicros) { return use(key, nowMicros, false); }
    // Whether a call waits on a round trip (so it may not run on an I/O thread).
    bool waitsOnRedis() const { return perMinute_ > 0 && shared_; }

private:
    int64_t use(const std::string& key, int64_t nowMicros, bool take);
    int64_t useHere(const std::string& key, int64_t nowMicros, bool take);
    struct Bucket {
        double tokens;
        int64_t at;
    };
    void forgetFullBuckets(int64_t nowMicros);

    std::string name_;
    int perMinute_;
    SharedState* shared_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace sr_server
