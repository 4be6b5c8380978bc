// Instances sharing one Redis limit a client as one instance would and take
// each other's session checks; with Redis gone each keeps to its own memory.
#include "pg_cluster.h"
#include "rate_limiter.h"
#include "redis_instance.h"
#include "redis_link.h"
#include "session_cache.h"
#include "shared_state.h"

#include <gtest/gtest.h>

using namespace sr_server;
using namespace sr_test;

namespace {

constexpr int64_t kT = 1'766'000'000'000'000; // µs, a moment in December 2025
constexpr int64_t kSecond = 1'000'000;

class SharedState_redis : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string whyNot;
        RedisInstance* redis = RedisInstance::shared(&whyNot);
        if (!redis) {
            if (onCi()) FAIL() << "Redis is needed on CI: " << whyNot;
            GTEST_SKIP() << whyNot;
        }
        url_ = redis->freshUrl();
        for (auto& instance : instances_) instance = sharedStateInRedis(url_, "", 2);
    }

    // A port nothing listens on: Redis is down for good.
    static std::unique_ptr<SharedState> gone() { return sharedStateInRedis("redis://127.0.0.1:1", "", 1); }

    std::string url_;
    std::unique_ptr<SharedState> instances_[3];
};

TEST_F(SharedState_redis, ThreeInstancesLimitAClientAsOneWould)
{
    RateLimiter limiters[] = {{"login", 6, instances_[0].get()},
                              {"login", 6, instances_[1].get()},
                              {"login", 6, instances_[2].get()}};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(limiters[i % 3].take("address:10.0.0.7", kT), 0) << "request " << i;
    for (auto& limiter : limiters) {
        EXPECT_EQ(limiter.take("address:10.0.0.7", kT), 10) << "a token a ten seconds";
        EXPECT_EQ(limiter.wait("address:10.0.0.7", kT), 10);
    }
    EXPECT_EQ(limiters[1].take("address:10.0.0.8", kT), 0) << "another client has its own bucket";
    EXPECT_EQ(limiters[2].take("address:10.0.0.7", kT + 10 * kSecond), 0) << "refilled on every instance";
    EXPECT_EQ(limiters[0].take("address:10.0.0.7", kT + 10 * kSecond), 10);
    // Another limiter's bucket of the same key is its own.
    RateLimiter account("account", 1, instances_[0].get());
    EXPECT_EQ(account.take("address:10.0.0.7", kT), 0);
}

TEST_F(SharedState_redis, AnInstanceBehindInTimeNeverRefillsABucket)
{
    RateLimiter ahead("login", 2, instances_[0].get()), behind("login", 2, instances_[1].get());
    EXPECT_EQ(ahead.take("k", kT), 0);
    EXPECT_EQ(ahead.take("k", kT), 0);
    EXPECT_GT(behind.take("k", kT - 60 * kSecond), 0);
}

TEST_F(SharedState_redis, WithRedisGoneEachInstanceLimitsOnItsOwn)
{
    auto down = gone();
    RateLimiter a("login", 2, down.get()), b("login", 2, down.get());
    for (RateLimiter* limiter : {&a, &b}) {
        EXPECT_EQ(limiter->take("k", kT), 0);
        EXPECT_EQ(limiter->take("k", kT), 0);
        EXPECT_EQ(limiter->take("k", kT), 30);
    }
}

TEST_F(SharedState_redis, ASessionCheckedOnOneInstanceServesAllUntilItLapses)
{
    SessionCache first(5 * kSecond, instances_[0].get()), second(5 * kSecond, instances_[1].get()),
        alone(5 * kSecond);
    first.keep("hash-a", 42, kT + 3600 * kSecond, kT);
    EXPECT_EQ(second.find("hash-a", kT + kSecond), 42);
    EXPECT_EQ(second.findHere("hash-a", kT + kSecond), 42) << "kept in memory too";
    EXPECT_FALSE(alone.find("hash-a", kT + kSecond)) << "without Redis nothing is shared";
    EXPECT_FALSE(second.find("hash-a", kT + 5 * kSecond)) << "no one vouches past the first check's keep";
    EXPECT_FALSE(second.find("hash-b", kT));

    // A session that expires sooner is kept no longer than it lives.
    first.keep("hash-c", 7, kT + 2 * kSecond, kT);
    EXPECT_EQ(second.find("hash-c", kT + kSecond), 7);
    EXPECT_FALSE(SessionCache(5 * kSecond, instances_[2].get()).find("hash-c", kT + 2 * kSecond));
}

TEST_F(SharedState_redis, WithRedisGoneSessionsAreKeptPerInstance)
{
    auto down = gone();
    SessionCache cache(5 * kSecond, down.get());
    cache.keep("hash-a", 42, kT + 3600 * kSecond, kT);
    EXPECT_EQ(cache.find("hash-a", kT + kSecond), 42);
    EXPECT_FALSE(SessionCache(5 * kSecond, down.get()).find("hash-a", kT + kSecond));
}

// Whoever reaches a Redis that holds sessions could vouch for any token: it
// asks for a password, and only instances that have it share its state.
TEST_F(SharedState_redis, ARedisThatAsksForAPasswordIsSharedOnlyWithIt)
{
    RedisAddress address = parseRedisUrl(url_);
    RedisLink(address).command({"CONFIG", "SET", "requirepass", "a-password-for-this-test"});
    address.password = "a-password-for-this-test";
    auto withPassword = sharedStateInRedis(url_, address.password, 1);
    auto without = sharedStateInRedis(url_, "", 1);
    auto wrong = sharedStateInRedis(url_, "another-password", 1);
    EXPECT_TRUE(withPassword->useBucket("login:k", 6, kT, true));
    EXPECT_FALSE(without->useBucket("login:k", 6, kT, true));
    EXPECT_FALSE(wrong->useBucket("login:k", 6, kT, true));
    RedisLink(address).command({"CONFIG", "SET", "requirepass", ""});
}

} // namespace
