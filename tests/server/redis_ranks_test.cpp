// Boards read from Redis answer exactly as PostgreSQL's SQL does, ties included,
// both as written live and as rebuilt from PostgreSQL.
#include "open_store.h"
#include "pg_cluster.h"
#include "redis_instance.h"
#include "redis_link.h"
#include "redis_ranked_store.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace sr_server;
using namespace sr_test;

namespace {

// One score sent to the board. The moment is given here instead of read from a clock, so a case
// can set up exact ties.
struct Submit {
    int account; // 1-based, in the order the accounts were made
    int64_t score;
    int64_t at; // µs
};

// A board to build: how many accounts to create, then the scores in the order they are sent. Each
// Submit's account must lie between 1 and accounts, as it indexes the id list unchecked.
struct TieCase {
    const char* name;
    int accounts;
    std::vector<Submit> submits;
};

// No expected order is written down, because the SQL store's answer is the reference. In the last
// case account 3 reaches 8 at 35 but is sent after account 1's 8 at 40, so arrival order and
// moment order differ. Its equal score at 60 would put it behind both others if it replaced the
// 35.
const std::vector<TieCase> kCases = {
    {"one score at one moment: account order", 5, {{3, 7, 100}, {1, 7, 100}, {5, 7, 100}, {2, 7, 100}, {4, 7, 100}}},
    {"one score reached later by lower accounts", 4, {{4, 9, 100}, {3, 9, 200}, {2, 9, 300}, {1, 9, 400}}},
    {"ties at the top, middle and bottom",
     8,
     {{1, 50, 10}, {2, 50, 10}, {3, 40, 5}, {4, 40, 20}, {5, 40, 20}, {6, 30, 1}, {7, 10, 3}, {8, 10, 2}}},
    {"raised scores move, an equal one keeps its moment",
     4,
     {{1, 5, 10}, {2, 5, 20}, {3, 5, 30}, {1, 8, 40}, {3, 8, 35}, {2, 8, 50}, {3, 8, 60}, {4, 3, 70}, {4, 2, 80}}},
};

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const TieCase& c, std::ostream* out) { *out << c.name; }

// Flattens rows to text, so one comparison covers these fields and the row order, and a mismatch
// prints both boards whole.
std::string render(const std::vector<LeaderboardRow>& rows)
{
    std::ostringstream out;
    for (const auto& r : rows)
        out << r.position << ":" << r.accountId << ":" << r.score << ":" << r.displayName.value_or("(none)") << ":"
            << r.origination << ":" << r.publicId << " ";
    return out.str();
}

class RedisRanks_postgresql : public ::testing::TestWithParam<TieCase> {
protected:
    void SetUp() override
    {
        std::string whyNot;
        PgCluster* cluster = PgCluster::shared(&whyNot);
        // Redis is tried only once PostgreSQL is up, so a null here covers either one missing and
        // whyNot names the one that failed.
        RedisInstance* redis = cluster ? RedisInstance::shared(&whyNot) : nullptr;
        if (!redis) {
            if (onCi()) FAIL() << "PostgreSQL and Redis are needed on CI: " << whyNot;
            GTEST_SKIP() << whyNot;
        }
        redis_ = redis;
        url_ = cluster->freshDatabase();
        redisUrl_ = redis->freshUrl();
        // Both stores open the same database, so scores sent through ranked_ are also what sql_
        // reads.
        sql_ = openStore(url_, 2);
        ranked_ = withRedisRanks(openStore(url_, 2), {url_, redisUrl_, "", false, 2});
    }

    // Every read both stores answer, side by side.
    void expectSameBoards(const BoardKey& board, const std::vector<int64_t>& ids)
    {
        ASSERT_TRUE(redis_->waitForRanks(10000));
        const auto n = static_cast<int64_t>(ids.size());
        EXPECT_EQ(ranked_->total(board), sql_->total(board));
        // The ids include one without a record, so start runs past the number of ranked accounts:
        // five accounts make six ids and starts 0 to 6.
        for (int64_t start = 0; start <= n; ++start)
            for (int64_t max : {1, 3, 100})
                EXPECT_EQ(render(ranked_->top(board, start, max)), render(sql_->top(board, start, max)))
                    << "top from " << start << ", " << max;
        // Counts are odd and even, small and larger than any board here, to reach windows cut off
        // at either end.
        for (int64_t id : ids)
            for (int64_t count : {1, 2, 3, 4, 7, 100})
                EXPECT_EQ(render(ranked_->around(board, id, count)), render(sql_->around(board, id, count)))
                    << "around " << id << ", " << count;
    }

    RedisInstance* redis_ = nullptr;
    std::string url_, redisUrl_;
    std::unique_ptr<Store> sql_, ranked_;
};

TEST_P(RedisRanks_postgresql, AnswersAsTheSqlDoesLiveAndRebuilt)
{
    const TieCase& c = GetParam();
    const BoardKey board{"TotalScore", "all"};
    std::vector<int64_t> ids;
    for (int i = 0; i < c.accounts; ++i) {
        DeviceLogin login;
        login.provider = "custom";
        login.deviceHash = "device-" + std::to_string(i);
        login.origination = "CustomId";
        login.publicId = "public-" + std::to_string(i);
        login.tokenHash = "token-" + std::to_string(i);
        ids.push_back(sql_->loginDevice(login).accountId);
    }
    // Only the first account gets a name, so rows with and without one are both compared.
    ASSERT_TRUE(sql_->setDisplayName(ids[0], "First"));
    // Loading must be finished before the first score, so that the scores are written to Redis
    // live and not picked up by the initial load.
    ASSERT_TRUE(redis_->waitForRanks(10000));
    for (const Submit& s : c.submits) ranked_->submitScore(board, ids[s.account - 1], s.score, s.at);
    ids.push_back(ids.back() + 1000); // an account with no record
    SCOPED_TRACE(c.name);
    expectSameBoards(board, ids);

    // Redis loses everything: the boards come back from PostgreSQL alone.
    RedisLink(parseRedisUrl(redisUrl_)).command({"FLUSHALL"});
    // The flush also deleted the ready key, so the wait inside this call lasts until the boards
    // have been loaded again.
    expectSameBoards(board, ids);
}

// GoogleTest allows only letters, digits and underscores in these names, so the index stands in
// for the sentence: case0 to case3.
INSTANTIATE_TEST_SUITE_P(Ties, RedisRanks_postgresql, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(RedisUrl, TakesHostPortAndDatabaseOnly)
{
    auto a = parseRedisUrl("redis://10.0.0.7:6380/2");
    EXPECT_EQ(a.host, "10.0.0.7");
    EXPECT_EQ(a.port, 6380);
    EXPECT_EQ(a.database, 2);
    EXPECT_EQ(parseRedisUrl("redis://cache").port, 6379);
    // In order: no host, port zero, a port above 65535, trailing letters, another scheme, and a
    // database that is not a number.
    for (const char* bad : {"redis://", "redis://h:0", "redis://h:99999", "redis://h:12x", "http://h:1", "redis://h/x"})
        EXPECT_THROW(parseRedisUrl(bad), std::invalid_argument) << bad;
}

} // namespace
