#include "group_commit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace sr_server {
namespace {

// A transaction log in memory: writes are numbers, committed ones kept in order.
// A write may give the whole transaction up, as an engine does on a full disk.
struct FakeConnection {
    std::mutex mutex;
    std::vector<int> pending, committed;
    std::vector<std::size_t> commitSizes;
    std::size_t mark = 0;
    bool givenUp = false;

    void begin()
    {
        pending.clear();
        givenUp = false;
    }
    void savepoint() { mark = pending.size(); }
    void release() {}
    void rollbackToSavepoint()
    {
        if (givenUp) throw StoreUnavailable("no transaction is active");
        pending.resize(mark);
    }
    void commit()
    {
        if (givenUp) throw StoreUnavailable("no transaction is active");
        std::lock_guard lock(mutex);
        committed.insert(committed.end(), pending.begin(), pending.end());
        commitSizes.push_back(pending.size());
    }
    void rollback() { pending.clear(); }
    bool holds(int write)
    {
        std::lock_guard lock(mutex);
        return std::count(committed.begin(), committed.end(), write) == 1;
    }
};

struct BadWrite {
    const char* name;
    bool givesUpTheTransaction;
};

class GroupCommitTest : public ::testing::TestWithParam<BadWrite> {};

TEST_P(GroupCommitTest, OneBadWriteInABatchFailsOnlyItself)
{
    FakeConnection connection;
    GroupCommit<FakeConnection> commits(connection, 64);
    constexpr int kWrites = 12, kBad = 7;

    // The first write holds the writer until the rest wait for it: they make one batch.
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::thread first([&] {
        commits.write([&](FakeConnection& c) {
            std::unique_lock lock(gate);
            opened.wait(lock, [&] { return open; });
            c.pending.push_back(0);
            return 0;
        });
    });
    std::vector<std::thread> writers;
    std::atomic<int> failed{0}, heardBeforeCommit{0};
    for (int i = 1; i <= kWrites; ++i)
        writers.emplace_back([&, i] {
            try {
                commits.write([&](FakeConnection& c) {
                    c.pending.push_back(i);
                    if (i == kBad) {
                        c.givenUp = GetParam().givesUpTheTransaction;
                        throw StoreUnavailable("database or disk is full");
                    }
                    return i;
                });
                heardBeforeCommit += !connection.holds(i);
            } catch (const StoreUnavailable&) {
                failed += i == kBad ? 1 : 100;
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // every writer queued
    {
        std::lock_guard lock(gate);
        open = true;
    }
    opened.notify_all();
    first.join();
    for (auto& w : writers) w.join();

    EXPECT_EQ(failed, 1) << "the bad write alone fails";
    EXPECT_EQ(heardBeforeCommit, 0);
    for (int i = 0; i <= kWrites; ++i) EXPECT_EQ(connection.holds(i), i != kBad) << "write " << i;
    EXPECT_EQ(connection.committed.size(), static_cast<std::size_t>(kWrites)) << "none twice";
    // Given up, the batch ran again one write a commit.
    if (!GetParam().givesUpTheTransaction) {
        EXPECT_GT(*std::max_element(connection.commitSizes.begin(), connection.commitSizes.end()), 1u)
            << "writes waiting together commit together";
    }
}

INSTANTIATE_TEST_SUITE_P(BadWrites, GroupCommitTest,
                         ::testing::Values(BadWrite{"UndoneByItsSavepoint", false},
                                           BadWrite{"GivesUpTheTransaction", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace sr_server
