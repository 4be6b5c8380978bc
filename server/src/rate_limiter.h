// Token buckets by key (a client address, a device hash, an account).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace sr_server {

class RateLimiter {
public:
    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // 0 when the request may go; otherwise the seconds until a token is back.
    int64_t take(const std::string& key, int64_t nowMicros) { return use(key, nowMicros, true); }
    // What take would answer, without taking.
    int64_t wait(const std::string& key, int64_t nowMicros) { return use(key, nowMicros, false); }

private:
    int64_t use(const std::string& key, int64_t nowMicros, bool take);
    struct Bucket {
        double tokens;
        int64_t at;
    };
    void forgetFullBuckets(int64_t nowMicros);

    int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace sr_server
