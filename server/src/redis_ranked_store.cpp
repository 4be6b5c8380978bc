/*
 * Serves leaderboards from Redis sorted sets in front of a PostgreSQL store that remains the
 * authority. A score is committed there first and then raised in Redis; board reads go through
 * fromRedis and fall back to the wrapped store when it gives nothing. Redis rows hold only member
 * and score, so rowsFrom adds names from a short-lived cache or PostgreSQL. A watcher thread
 * probes Redis and rebuilds the boards; it and the callers share the atomic flags rebuildWanted_,
 * down_ and downUntil_.
 */
#include "redis_ranked_store.h"

#include "around_window.h"
#include "connection_pool.h"
#include "crypto.h"
#include "rank_member.h"
#include "rank_rebuild.h"
#include "rank_scripts.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <thread>

namespace sr_server {

namespace {

using Clock = std::chrono::steady_clock;
// After a failure, reads go straight to PostgreSQL this long instead of each
// waiting for Redis to refuse them.
constexpr auto kRedisBackoff = std::chrono::seconds(1);
constexpr auto kWatchEvery = std::chrono::milliseconds(250);

std::string text(const redisReply* r) { return std::string(r->str, r->len); }

// What board rows show of an account, kept a few seconds, so a board read
// asks PostgreSQL only for the accounts not seen lately. A name changed
// through this instance is dropped at once; through another it shows within
// the keep time, as kept pages do.
class ProfileCache {
public:
    struct Profile {
        std::optional<std::string> displayName;
        std::string origination;
        std::string publicId;
        Clock::time_point until;
    };

    // Fills what it holds of rows; returns the accounts it does not hold.
    std::vector<int64_t> fill(std::vector<LeaderboardRow>& rows)
    {
        std::vector<int64_t> missing;
        const auto now = Clock::now();
        std::shared_lock lock(mutex_);
        for (auto& row : rows) {
            auto it = byAccount_.find(row.accountId);
            // An expired entry counts as missing but stays in the map until keep overwrites it,
            // forget drops it or the whole map is cleared.
            if (it == byAccount_.end() || it->second.until <= now) {
                missing.push_back(row.accountId);
                continue;
            }
            row.displayName = it->second.displayName;
            row.origination = it->second.origination;
            row.publicId = it->second.publicId;
        }
        return missing;
    }

    void keep(const LeaderboardRow& row)
    {
        std::unique_lock lock(mutex_);
        // Bounds memory without tracking age: a full map starts over empty, at the cost of looking
        // accounts up again.
        if (byAccount_.size() >= kMaxEntries) byAccount_.clear();
        byAccount_[row.accountId] = {row.displayName, row.origination, row.publicId, Clock::now() + kKeep};
    }

    void forget(int64_t accountId)
    {
        std::unique_lock lock(mutex_);
        byAccount_.erase(accountId);
    }

private:
    static constexpr auto kKeep = std::chrono::seconds(5);
    static constexpr size_t kMaxEntries = 1000000;
    std::shared_mutex mutex_;
    std::unordered_map<int64_t, Profile> byAccount_;
};

class RedisRankedStore final : public Store {
    // Holds a pooled link while body runs. What body returns outlives that hold, so it must own
    // its data, as RedisReply does.
    template <class Body> auto withRedis(Body&& body)
    {
        auto link = redis_.take();
        return body(*link);
    }

    template <class Body> auto withProfiles(Body&& body)
    {
        auto c = profileConnections_.take();
        // run does not reconnect by itself, so a connection known to be broken is reopened here
        // first.
        if (!c->ensureOpen()) throw StoreUnavailable("PostgreSQL is not reachable");
        return body(*c);
    }

public:
    // Redis may be down at this point, since a RedisLink connects at its first command; a
    // PgConnection connects at once, so an unreachable PostgreSQL throws. With 10 connections
    // configured there are 10 links and 5 profile connections; with 1 there are 1 and 2.
    RedisRankedStore(std::unique_ptr<Store> postgres, const RedisRanksConfig& config)
        : postgres_(std::move(postgres)), rebuildWanted_(config.rebuildAtStart), holder_(newSessionToken())
    {
        RedisAddress address = parseRedisUrl(config.redisUrl);
        address.password = config.redisPassword;
        for (int i = 0; i < std::max(1, config.connections); ++i) redis_.add(std::make_unique<RedisLink>(address));
        // Rows' names are one short lookup by key: half the handlers' connections serve them.
        for (int i = 0; i < std::max(2, config.connections / 2); ++i)
            profileConnections_.add(std::make_unique<PgConnection>(config.dbUrl, rankStatements()));
        // Started last, when the members it uses are ready. The address and URL are copied because
        // the thread outlives the constructor's locals.
        watcher_ = std::thread([this, address, url = config.dbUrl] { watch(address, url); });
    }

    ~RedisRankedStore() override
    {
        {
            // Set under the mutex, so the watcher cannot test stopping_ and then fall asleep past
            // the notification. The join waits for a pass already running, a rebuild included.
            std::lock_guard lock(watchMutex_);
            stopping_ = true;
        }
        watchWake_.notify_all();
        watcher_.join();
    }

    std::string kind() const override { return postgres_->kind() + "+redis"; }
    bool healthy() override { return postgres_->healthy(); }
    LoginOutcome loginDevice(const DeviceLogin& login) override { return postgres_->loginDevice(login); }
    std::optional<LiveSession> session(const std::string& tokenHash, int64_t now) override
    {
        return postgres_->session(tokenHash, now);
    }
    std::optional<std::string> publicIdOf(int64_t accountId) override { return postgres_->publicIdOf(accountId); }
    bool setDisplayName(int64_t accountId, const std::optional<std::string>& name) override
    {
        const bool found = postgres_->setDisplayName(accountId, name);
        // Dropped after the write: dropped before it, a board read in between could keep the old
        // name again.
        profiles_.forget(accountId);
        return found;
    }
    std::map<std::string, StoredValue> userData(int64_t accountId) override { return postgres_->userData(accountId); }
    WriteOutcome writeUserData(const UserDataWrite& write) override { return postgres_->writeUserData(write); }

    int64_t submitScore(const BoardKey& board, int64_t accountId, int64_t score, int64_t now) override
    {
        int64_t kept = postgres_->submitScore(board, accountId, score, now);
        try {
            // The committed record, so Redis orders it by when PostgreSQL says it was reached.
            auto record = withProfiles([&](PgConnection& c) {
                return c.run("record_of", {board.board, board.period, pgParam(accountId)});
            });
            if (record.rows() == 1)
                withRedis([&](RedisLink& r) {
                    r.command(raiseCommand(board.board, board.period, accountId, record.integer(0, 0),
                                           record.integer(0, 1)));
                    return 0;
                });
        } catch (const std::exception& e) {
            // PostgreSQL holds the score; the boards are rebuilt once Redis answers again.
            rebuildWanted_ = true;
            // Also sends board reads to PostgreSQL for the backoff, since Redis may lack this
            // score.
            reportDown(e.what());
        }
        return kept;
    }

    // The script's range includes both ends, so start 20 and max 10 ask for positions 20 to 29.
    std::vector<LeaderboardRow> top(const BoardKey& board, int64_t start, int64_t max) override
    {
        if (auto rows = fromRedis([&](RedisLink& r) {
                return r.command({"EVAL", kTopScript, "2", kRanksReadyKey, boardSetKey(board.board, board.period),
                                  std::to_string(start), std::to_string(start + max - 1)});
            }))
            return rowsFrom(rows->get(), start);
        return postgres_->top(board, start, max);
    }

    // Asks for count - 1 rows each way, enough to fill the window from one side when the account
    // stands near an end. With count 5 and rank 3 the reply covers positions 0 to 7: aroundWindow
    // is told of 3 rows above and, on a long enough board, 4 below.
    std::vector<LeaderboardRow> around(const BoardKey& board, int64_t accountId, int64_t count) override
    {
        auto reply = fromRedis([&](RedisLink& r) {
            return r.command({"EVAL", kAroundScript, "3", kRanksReadyKey, boardSetKey(board.board, board.period),
                              boardMembersKey(board.board, board.period), std::to_string(accountId),
                              std::to_string(count - 1)});
        });
        if (!reply) return postgres_->around(board, accountId, count);
        const redisReply* r = reply->get();
        // The boards are loaded and the account has no record, so PostgreSQL is not asked.
        if (r->elements == 0) return {};
        int64_t rank = r->element[0]->integer, first = r->element[1]->integer;
        auto rows = rowsFrom(r->element[2], first);
        AroundWindow w = aroundWindow(count, rank - first, static_cast<int64_t>(rows.size()) - 1 - (rank - first));
        // rank is a board position; taking first off makes it an index into rows.
        auto from = rows.begin() + (rank - first - w.above);
        return {from, from + w.above + 1 + w.below};
    }

    int64_t total(const BoardKey& board) override
    {
        if (auto reply = fromRedis([&](RedisLink& r) {
                return r.command({"EVAL", kTotalScript, "2", kRanksReadyKey, boardSetKey(board.board, board.period)});
            }))
            return (*reply)->integer;
        return postgres_->total(board);
    }

private:
    // Redis's answer, or nothing when the caller should ask PostgreSQL: Redis is
    // down, backing off, or its boards are not loaded.
    template <class Ask> std::optional<RedisReply> fromRedis(Ask&& ask)
    {
        if (Clock::now() < Clock::time_point(Clock::duration(downUntil_.load()))) return std::nullopt;
        try {
            RedisReply reply = withRedis(ask);
            // Redis works but its boards are not loaded, so no backoff starts and the next read
            // asks again.
            if (reply->type == REDIS_REPLY_NIL) return std::nullopt;
            return reply;
        } catch (const RedisDown& e) {
            reportDown(e.what());
            return std::nullopt;
        }
    }

    void reportDown(const std::string& why)
    {
        downUntil_ = (Clock::now() + kRedisBackoff).time_since_epoch().count();
        // Only the change from up to down is printed; the watcher clears down_ after a pass that
        // did not throw.
        if (!down_.exchange(true)) std::fprintf(stderr, "redis down, boards read from PostgreSQL: %s\n", why.c_str());
    }

    // Rows of a WITHSCORES reply from position first, named from the profiles
    // kept here or, for the rest, from PostgreSQL.
    std::vector<LeaderboardRow> rowsFrom(const redisReply* flat, int64_t first)
    {
        std::vector<LeaderboardRow> rows;
        // Members and scores alternate, so a row takes two elements. With first 20 the rows get
        // positions 20, 21 and so on.
        for (size_t i = 0; i + 1 < flat->elements; i += 2) {
            LeaderboardRow row;
            row.position = first + static_cast<int64_t>(rows.size());
            row.accountId = parseRankMember(text(flat->element[i])).accountId;
            row.score = std::stoll(text(flat->element[i + 1]));
            rows.push_back(std::move(row));
        }
        const std::vector<int64_t> missing = profiles_.fill(rows);
        if (missing.empty()) return rows;
        std::string ids = "{";
        // Builds a PostgreSQL array literal: accounts 7 and 9 give "{7,9}".
        for (int64_t id : missing) ids += (ids.size() > 1 ? "," : "") + std::to_string(id);
        auto found = withProfiles([&](PgConnection& c) { return c.run("profiles", {ids + "}"}); });
        // The query promises no order, so its rows are matched by id.
        std::map<int64_t, int> byId;
        for (int i = 0; i < found.rows(); ++i) byId[found.integer(i, 0)] = i;
        for (auto& row : rows) {
            auto at = byId.find(row.accountId);
            // Passes over rows the cache has filled, and accounts PostgreSQL did not return, which
            // are not cached.
            if (at == byId.end()) continue;
            if (!found.isNull(at->second, 1)) row.displayName = found.text(at->second, 1);
            row.origination = found.text(at->second, 2);
            row.publicId = found.text(at->second, 3);
            profiles_.keep(row);
        }
        return rows;
    }

    // Loads the boards whenever Redis answers without them, or after a write missed it.
    void watch(const RedisAddress& address, const std::string& dbUrl)
    {
        // Its own connections, so a long rebuild takes none from the pools.
        RedisLink redis(address);
        PgConnection postgres(dbUrl, rankStatements());
        std::unique_lock lock(watchMutex_);
        do {
            // Unlocked for the work, so the destructor can set stopping_ while a rebuild runs.
            lock.unlock();
            try {
                bool loaded = redis.command({"EXISTS", kRanksReadyKey})->integer == 1;
                // Cleared before the rebuild reads anything, so a write that misses Redis
                // meanwhile sets it again and gets another pass.
                bool wanted = rebuildWanted_.exchange(false);
                // Another instance rebuilding may have read PostgreSQL before the
                // write this one missed: this one rebuilds after it.
                if ((wanted || !loaded) && !rebuildRanks(redis, postgres, holder_) && wanted) rebuildWanted_ = true;
                if (down_.exchange(false)) std::fprintf(stderr, "redis answers again\n");
            } catch (const std::exception& e) {
                // The flag may have been cleared above before the failure; without this the missed
                // write would be forgotten.
                rebuildWanted_ = true;
                reportDown(e.what());
            }
            // wait_for needs the lock held; a timeout starts another pass, and stopping_ ends the
            // loop.
            lock.lock();
        } while (!watchWake_.wait_for(lock, kWatchEvery, [&] { return stopping_; }));
    }

    std::unique_ptr<Store> postgres_;
    ConnectionPool<RedisLink> redis_;
    ConnectionPool<PgConnection> profileConnections_;
    ProfileCache profiles_;
    std::atomic<bool> rebuildWanted_;
    std::atomic<bool> down_{false};
    std::atomic<Clock::rep> downUntil_{0};
    std::string holder_;
    std::mutex watchMutex_;
    std::condition_variable watchWake_;
    bool stopping_ = false;
    std::thread watcher_;
};

} // namespace

std::unique_ptr<Store> withRedisRanks(std::unique_ptr<Store> postgres, const RedisRanksConfig& config)
{
    return std::make_unique<RedisRankedStore>(std::move(postgres), config);
}

} // namespace sr_server
