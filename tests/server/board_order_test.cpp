// Both stores answer board reads as the board's order says, on every tie: the
// SQLite store from its in-memory index, PostgreSQL from SQL. A model of the
// rules, kept here, is the judge.
#include "board_index.h"
#include "open_store.h"
#include "test_server.h"

#include <algorithm>
#include <map>
#include <random>

using namespace sr_test;

namespace {

// One account's best score and the moment it was reached.
struct Record {
    int64_t score;
    int64_t reachedAt;
    int64_t account;
};

// The board's rules, written plainly: records only rise; score descending, then
// who reached it first, then account.
class BoardModel {
public:
    void submit(int64_t account, int64_t score, int64_t now)
    {
        auto [it, fresh] = records_.try_emplace(account, Record{score, now, account});
        // Only a strictly higher score replaces the record. An equal one leaves the earlier time
        // standing, and with it the account's place among ties.
        if (!fresh && it->second.score < score) it->second = {score, now, account};
    }
    std::vector<Record> ordered() const
    {
        std::vector<Record> all;
        for (const auto& [account, record] : records_) all.push_back(record);
        std::sort(all.begin(), all.end(), [](const Record& a, const Record& b) {
            // Score is compared with a and b exchanged, which makes it descending, while time and
            // account ascend. Accounts are unique in the map, so no two records compare equal and
            // the order has a single answer.
            return std::tie(b.score, a.reachedAt, a.account) < std::tie(a.score, b.reachedAt, b.account);
        });
        return all;
    }
    // The player as near the middle of count rows as the board's ends allow.
    std::vector<Record> around(int64_t account, int64_t count) const
    {
        auto all = ordered();
        auto me = std::find_if(all.begin(), all.end(), [&](const Record& r) { return r.account == account; });
        // An account without a record gets no rows, not the rows near where it would stand.
        if (me == all.end()) return {};
        const int64_t n = static_cast<int64_t>(all.size()), rank = me - all.begin();
        // With 10 rows and a count of 5, rank 1 gives -1, raised to 0, and rank 9 gives 7, lowered
        // to 5, so both windows stay full. For an even count the player stands just before the
        // middle: a count of 2 starts at the player. The inner max keeps the upper bound from
        // going below 0 when count exceeds the rows, as clamp requires.
        const int64_t first = std::clamp(rank - (count - 1) / 2, int64_t{0}, std::max(int64_t{0}, n - count));
        return {all.begin() + first, all.begin() + std::min(n, first + count)};
    }

private:
    std::map<int64_t, Record> records_;
};

std::vector<int64_t> accountsOf(const std::vector<sr_server::LeaderboardRow>& rows)
{
    std::vector<int64_t> ids;
    for (const auto& row : rows) ids.push_back(row.accountId);
    return ids;
}

// Reduces the model's records to the same form as the store's rows, so that the two can be
// compared directly.
std::vector<int64_t> accountsOf(const std::vector<Record>& records)
{
    std::vector<int64_t> ids;
    for (const auto& r : records) ids.push_back(r.account);
    return ids;
}

class BoardOrder : public FreshStoreTest {};

TEST_P(BoardOrder, ReadsMatchTheRulesOnEveryTie)
{
    auto store = sr_server::openStore(url_, 2);
    const sr_server::BoardKey board{"TotalScore", "all"};
    std::vector<int64_t> accounts;
    for (int i = 0; i < 40; ++i) {
        sr_server::DeviceLogin login{"custom", "device-hash-" + std::to_string(i), "", "", "CustomId",
                                     "public-id-" + std::to_string(i), true, 1, "token-" + std::to_string(i), 2, 10};
        accounts.push_back(store->loginDevice(login).accountId);
    }
    BoardModel model;
    // The fixed seed gives both stores the same submissions on each run.
    std::mt19937 random(7);
    auto check = [&](const char* when) {
        const auto ordered = model.ordered();
        EXPECT_EQ(store->total(board), static_cast<int64_t>(ordered.size())) << when;
        // With at most 40 records, 35+10 runs past the end and 100+5 starts beyond it. The two min
        // calls hold the model's page within the list in the same way.
        for (auto [start, max] : {std::pair<int64_t, int64_t>{0, 100}, {3, 7}, {35, 10}, {100, 5}}) {
            std::vector<Record> page(ordered.begin() + std::min<size_t>(start, ordered.size()),
                                     ordered.begin() + std::min<size_t>(start + max, ordered.size()));
            auto rows = store->top(board, start, max);
            EXPECT_EQ(accountsOf(rows), accountsOf(page)) << when << " top " << start << "+" << max;
            // Positions count from 0 over the whole board, not from the start of the page.
            for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].position, start + static_cast<int64_t>(i));
        }
        // Asks for accounts that have no record yet as well, where both sides must answer with no
        // rows.
        for (int64_t account : accounts)
            for (int64_t count : {1, 2, 5, 100})
                EXPECT_EQ(accountsOf(store->around(board, account, count)), accountsOf(model.around(account, count)))
                    << when << " around " << account << " count " << count;
    };
    // Before the first score the total must be 0 and each read empty.
    check("empty");
    for (int round = 0; round < 3; ++round) {
        for (int k = 0; k < 60; ++k) {
            // Few scores and few moments: ties in score, and in score and time.
            const int64_t account = accounts[random() % accounts.size()];
            // Scores run from 0 to 5 and times from 1000 to 1003. Times are drawn at random, so a
            // later submission may carry an earlier moment; with an equal score it still must not
            // move the record.
            const int64_t score = random() % 6, now = 1000 + random() % 4;
            store->submitScore(board, account, score, now);
            model.submit(account, score, now);
        }
        check(("round " + std::to_string(round)).c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardOrder, ::testing::Values("sqlite", "postgresql"), storeName);

TEST(BoardIndex, ARecordOnlyRisesAndKeepsItsPlaceInTheOrder)
{
    sr_server::BoardIndex index;
    // The values are score, time and account. Account 3 leads through its earlier time, 4 against
    // 5, and 1 precedes 2 by account alone.
    index.raise({10, 5, 1});
    index.raise({10, 5, 2});
    index.raise({10, 4, 3});
    index.raise({5, 1, 1}); // lower: ignored
    index.raise({10, 1, 2}); // as high: ignored too, its time stays
    EXPECT_EQ(index.size(), 3);
    EXPECT_EQ(index.rankOf(3), 0);
    EXPECT_EQ(index.rankOf(1), 1);
    EXPECT_EQ(index.rankOf(2), 2);
    EXPECT_FALSE(index.rankOf(4));
    // A higher score moves account 2 from last to first, leaving the order 2, 3, 1. Its old place
    // must go, or the slice below would hold three rows.
    index.raise({11, 9, 2});
    EXPECT_EQ(index.rankOf(2), 0);
    auto page = index.slice(1, 5);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].accountId, 3);
    EXPECT_EQ(page[1].accountId, 1);
    // A start equal to the size is already past the last rank, 2, and gives an empty page, as does
    // a negative start.
    EXPECT_TRUE(index.slice(3, 1).empty());
    EXPECT_TRUE(index.slice(-1, 1).empty());
}

} // namespace
