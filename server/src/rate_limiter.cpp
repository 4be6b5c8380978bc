/*
 * Decides by token bucket whether a key may go now, in Redis when the shared state answers and in
 * this process otherwise. Local buckets refill from elapsed time at each use, so no timer runs.
 * mutex_ guards them.
 */
#include "rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace sr_server {

namespace {
constexpr size_t kSweepAbove = 100000;
}

int64_t RateLimiter::use(const std::string& key, int64_t nowMicros, bool take)
{
    // A limit of zero or less turns limiting off.
    if (perMinute_ <= 0) return 0;
    if (shared_)
        if (auto wait = shared_->useBucket(name_ + ":" + key, perMinute_, nowMicros, take)) return *wait;
    // Redis is down: each instance limits on its own meanwhile.
    return useHere(key, nowMicros, take);
}

int64_t RateLimiter::useHere(const std::string& key, int64_t nowMicros, bool take)
{
    const double capacity = perMinute_;
    const double perMicro = perMinute_ / 60e6;
    std::lock_guard lock(mutex_);
    if (buckets_.size() > kSweepAbove) forgetFullBuckets(nowMicros);
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{capacity, nowMicros});
    Bucket& b = it->second;
    if (!fresh) {
        b.tokens = std::min(capacity, b.tokens + std::max<int64_t>(0, nowMicros - b.at) * perMicro);
        b.at = nowMicros;
    }
    if (b.tokens >= 1.0) {
        if (take) b.tokens -= 1.0;
        return 0;
    }
    // At 30 a minute, a bucket with 0.25 tokens lacks 0.75, which takes 1.5 seconds and is
    // answered as 2.
    return std::max<int64_t>(1, static_cast<int64_t>(std::ceil((1.0 - b.tokens) / perMicro / 1e6)));
}

void RateLimiter::forgetFullBuckets(int64_t nowMicros)
{
    const double perMicro = perMinute_ / 60e6;
    std::erase_if(buckets_, [&](const auto& entry) {
        // A full bucket answers as a new key would, so forgetting it changes nothing.
        return entry.second.tokens + (nowMicros - entry.second.at) * perMicro >= perMinute_;
    });
}

} // namespace sr_server
