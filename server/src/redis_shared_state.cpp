#include "connection_pool.h"
#include "redis_link.h"
#include "shared_state.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace sr_server {

namespace {

using Clock = std::chrono::steady_clock;
// After a failure, calls keep to each instance's memory this long instead of
// each waiting for Redis to refuse them.
constexpr auto kRedisBackoff = std::chrono::seconds(1);

constexpr const char* kBucketPrefix = "sr:rate:";
constexpr const char* kSessionPrefix = "sr:session:";

// KEYS bucket; ARGV capacity, tokens per µs, now (µs), take (1/0). The bucket
// lives as long as it takes to fill again: a full bucket and none are the same.
// Instances' clocks may differ a little: time never runs backwards for a bucket.
constexpr const char* kBucketScript = R"lua(
local capacity, rate, now = tonumber(ARGV[1]), tonumber(ARGV[2]), tonumber(ARGV[3])
local held = redis.call('HMGET', KEYS[1], 't', 'at')
local tokens, at = capacity, now
if held[1] then
  tokens, at = tonumber(held[1]), tonumber(held[2])
  if now > at then tokens = math.min(capacity, tokens + (now - at) * rate); at = now end
end
local wait = 0
if tokens >= 1 then
  if ARGV[4] == '1' then tokens = tokens - 1 end
else
  wait = math.max(1, math.ceil((1 - tokens) / rate / 1e6))
end
redis.call('HSET', KEYS[1], 't', string.format('%.17g', tokens), 'at', string.format('%.17g', at))
redis.call('PEXPIRE', KEYS[1], math.ceil((capacity - tokens) / rate / 1000) + 1000)
return wait
)lua";

// A rate as Lua reads it back exactly (std::to_string keeps six decimals).
std::string exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// "ACCOUNT:UNTIL", as keepSession writes it.
std::optional<KeptSession> sessionIn(std::string_view text)
{
    KeptSession session;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const char* end = text.data() + text.size();
    auto a = std::from_chars(text.data(), text.data() + colon, session.accountId);
    auto b = std::from_chars(text.data() + colon + 1, end, session.until);
    if (a.ec != std::errc() || b.ec != std::errc() || b.ptr != end) return std::nullopt;
    return session;
}

class RedisSharedState final : public SharedState {
public:
    RedisSharedState(const RedisAddress& address, int connections)
    {
        for (int i = 0; i < std::max(1, connections); ++i) links_.add(std::make_unique<RedisLink>(address));
    }

    std::optional<int64_t> useBucket(const std::string& key, int perMinute, int64_t nowMicros, bool take) override
    {
        return ask([&](RedisLink& r) {
            auto reply = r.command({"EVAL", kBucketScript, "1", kBucketPrefix + key, std::to_string(perMinute),
                                    exact(perMinute / 60e6), std::to_string(nowMicros), take ? "1" : "0"});
            return static_cast<int64_t>(reply->integer);
        });
    }

    std::optional<KeptSession> findSession(const std::string& tokenHash, int64_t nowMicros) override
    {
        auto kept = ask([&](RedisLink& r) -> std::optional<KeptSession> {
            auto reply = r.command({"GET", kSessionPrefix + tokenHash});
            if (reply->type != REDIS_REPLY_STRING) return std::nullopt;
            return sessionIn({reply->str, reply->len});
        });
        if (!kept || !*kept || (*kept)->until <= nowMicros) return std::nullopt;
        return *kept;
    }

    void keepSession(const std::string& tokenHash, const KeptSession& session, int64_t nowMicros) override
    {
        const int64_t lifeMs = (session.until - nowMicros) / 1000;
        if (lifeMs <= 0) return;
        ask([&](RedisLink& r) {
            r.command({"SET", kSessionPrefix + tokenHash,
                       std::to_string(session.accountId) + ":" + std::to_string(session.until), "PX",
                       std::to_string(lifeMs)});
            return 0;
        });
    }

private:
    // Redis's answer, or nothing while it is down or backing off.
    template <class Ask> auto ask(Ask&& body) -> std::optional<decltype(body(std::declval<RedisLink&>()))>
    {
        if (Clock::now().time_since_epoch().count() < downUntil_.load()) return std::nullopt;
        try {
            auto link = links_.take();
            auto answer = body(*link);
            if (down_.exchange(false)) std::fprintf(stderr, "redis answers again: limits and sessions shared\n");
            return answer;
        } catch (const RedisDown& e) {
            downUntil_ = (Clock::now() + kRedisBackoff).time_since_epoch().count();
            if (!down_.exchange(true))
                std::fprintf(stderr, "redis down, limits and sessions kept per instance: %s\n", e.what());
            return std::nullopt;
        }
    }

    ConnectionPool<RedisLink> links_;
    std::atomic<bool> down_{false};
    std::atomic<Clock::rep> downUntil_{0};
};

} // namespace

std::unique_ptr<SharedState> sharedStateInRedis(const std::string& redisUrl, const std::string& password,
                                                int connections)
{
    RedisAddress address = parseRedisUrl(redisUrl);
    address.password = password;
    return std::make_unique<RedisSharedState>(address, connections);
}

} // namespace sr_server
