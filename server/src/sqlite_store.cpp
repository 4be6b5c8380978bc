#include "sqlite_store.h"

#include "around_window.h"
#include "connection_pool.h"
#include "sqlite_db.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace sr_server {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  id INTEGER PRIMARY KEY,
  display_name TEXT,
  origination TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  last_login_at INTEGER NOT NULL,
  public_id TEXT
) STRICT;
CREATE TABLE IF NOT EXISTS device_links(
  provider TEXT NOT NULL,
  device_hash TEXT NOT NULL,
  account_id INTEGER NOT NULL,
  device_name TEXT NOT NULL,
  os TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY(provider, device_hash)
) STRICT, WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS sessions(
  token_hash TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL,
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
) STRICT, WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS sessions_by_account ON sessions(account_id, created_at);
CREATE TABLE IF NOT EXISTS user_data(
  account_id INTEGER NOT NULL,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  version INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY(account_id, key)
) STRICT, WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS idempotency(
  account_id INTEGER NOT NULL,
  request_id TEXT NOT NULL,
  status INTEGER NOT NULL,
  reply TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  PRIMARY KEY(account_id, request_id)
) STRICT, WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS leaderboard_records(
  board TEXT NOT NULL,
  period TEXT NOT NULL,
  account_id INTEGER NOT NULL,
  score INTEGER NOT NULL,
  reached_at INTEGER NOT NULL,
  PRIMARY KEY(board, period, account_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS leaderboard_order
  ON leaderboard_records(board, period, score DESC, reached_at, account_id);
)sql";

// Board rows: account, name, score, origination, public id.
#define SR_BOARD_ROW "SELECT r.account_id, a.display_name, r.score, a.origination, " \
                     "COALESCE(a.public_id, CAST(a.id AS TEXT)) " \
                     "FROM leaderboard_records r JOIN accounts a ON a.id=r.account_id WHERE r.board=?1 AND r.period=?2 "
constexpr const char* kTopRows = SR_BOARD_ROW "ORDER BY r.score DESC, r.reached_at, r.account_id LIMIT ?3 OFFSET ?4";
constexpr const char* kRowOf = SR_BOARD_ROW "AND r.account_id=?3";
// Neighbours, nearest first; ?3 score, ?4 reached_at, ?5 account of the player.
constexpr const char* kTiedAhead = SR_BOARD_ROW "AND r.score=?3 AND (r.reached_at, r.account_id)<(?4, ?5) "
                                                "ORDER BY r.reached_at DESC, r.account_id DESC LIMIT ?6";
constexpr const char* kAhead = SR_BOARD_ROW "AND r.score>?3 "
                                            "ORDER BY r.score, r.reached_at DESC, r.account_id DESC LIMIT ?6";
constexpr const char* kTiedBehind = SR_BOARD_ROW "AND r.score=?3 AND (r.reached_at, r.account_id)>(?4, ?5) "
                                                 "ORDER BY r.reached_at, r.account_id LIMIT ?6";
constexpr const char* kBehind = SR_BOARD_ROW "AND r.score<?3 "
                                             "ORDER BY r.score DESC, r.reached_at, r.account_id LIMIT ?6";
#undef SR_BOARD_ROW
constexpr const char* kRecordOf = "SELECT score, reached_at FROM leaderboard_records "
                                  "WHERE board=?1 AND period=?2 AND account_id=?3";
constexpr const char* kCountAhead = "SELECT COUNT(*) FROM leaderboard_records WHERE board=?1 AND period=?2 "
                                    "AND score>?3";
constexpr const char* kCountTiedAhead = "SELECT COUNT(*) FROM leaderboard_records WHERE board=?1 AND period=?2 "
                                        "AND score=?3 AND (reached_at, account_id)<(?4, ?5)";

// Request ids are kept a day: long enough for any resend after a lost reply.
constexpr int64_t kRequestIdLifeMicros = 24LL * 3600 * 1000000;
constexpr size_t kMaxBatch = 256;

// Accounts made before public ids keep their decimal id on the wire.
void addPublicIds(SqliteConnection& c)
{
    if (!c.query("SELECT 1 FROM pragma_table_info('accounts') WHERE name='public_id'").step())
        c.exec("ALTER TABLE accounts ADD COLUMN public_id TEXT");
    c.exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_public_id ON accounts(public_id)");
}

void configure(SqliteConnection& c)
{
    c.exec("PRAGMA journal_mode=WAL");
    c.exec("PRAGMA synchronous=FULL");
    // Fewer, larger checkpoints: each one is the writer's to run, between commits.
    c.exec("PRAGMA wal_autocheckpoint=10000");
    c.exec("PRAGMA journal_size_limit=67108864");
}

class SqliteStore final : public Store {
    static std::vector<LeaderboardRow> boardRows(SqliteQuery& q)
    {
        std::vector<LeaderboardRow> rows;
        while (q.step()) {
            LeaderboardRow row{0, q.integer(0), std::nullopt, q.integer(2), q.text(3), q.text(4)};
            if (!q.isNull(1)) row.displayName = q.text(1);
            rows.push_back(std::move(row));
        }
        return rows;
    }

    template <class Body> auto read(Body&& body)
    {
        auto c = readers_.take();
        // A read sees one snapshot from its first statement to its last.
        c->query("BEGIN").step();
        struct EndRead {
            SqliteConnection& c;
            ~EndRead()
            {
                try { c.query("COMMIT").step(); } catch (const StoreUnavailable&) {}
            }
        } end{*c};
        return body(*c);
    }

    struct Job {
        std::function<void(SqliteConnection&)> run;
        std::promise<void> done;
    };

    // Runs body in the writer's next transaction and returns once it committed.
    template <class Body> auto write(Body&& body)
    {
        using Result = decltype(body(*writer_));
        std::optional<Result> result;
        Job job{[&](SqliteConnection& c) { result = body(c); }, {}};
        auto committed = job.done.get_future();
        {
            std::lock_guard lock(writeMutex_);
            if (stopping_) throw StoreUnavailable("the store is closing");
            queue_.push_back(&job);
        }
        writeReady_.notify_one();
        committed.get(); // rethrows what the transaction threw
        return std::move(*result);
    }

    void writeLoop()
    {
        for (;;) {
            std::vector<Job*> batch;
            {
                std::unique_lock lock(writeMutex_);
                writeReady_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                while (!queue_.empty() && batch.size() < kMaxBatch) {
                    batch.push_back(queue_.front());
                    queue_.pop_front();
                }
            }
            commitBatch(batch);
        }
    }

    // Each job runs under a savepoint, so one failing statement undoes only its own
    // request; the batch then commits once, and only then does any caller hear back.
    void commitBatch(const std::vector<Job*>& batch)
    {
        std::vector<std::exception_ptr> failures(batch.size());
        try {
            writer_->exec("BEGIN IMMEDIATE");
            for (size_t i = 0; i < batch.size(); ++i) {
                writer_->exec("SAVEPOINT job");
                try {
                    batch[i]->run(*writer_);
                    writer_->exec("RELEASE job");
                } catch (...) {
                    failures[i] = std::current_exception();
                    writer_->exec("ROLLBACK TO job");
                    writer_->exec("RELEASE job");
                }
            }
            writer_->exec("COMMIT");
        } catch (...) {
            auto failure = std::current_exception();
            try { writer_->exec("ROLLBACK"); } catch (const StoreUnavailable&) {}
            for (auto& f : failures) f = failure;
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            if (failures[i]) batch[i]->done.set_exception(failures[i]);
            else batch[i]->done.set_value();
        }
    }

public:
    SqliteStore(const std::string& path, int readers)
    {
        writer_ = std::make_unique<SqliteConnection>(path);
        configure(*writer_);
        writer_->exec(kSchema);
        addPublicIds(*writer_);
        for (int i = 0; i < std::max(1, readers); ++i) {
            auto reader = std::make_unique<SqliteConnection>(path);
            configure(*reader);
            reader->exec("PRAGMA query_only=1");
            readers_.add(std::move(reader));
        }
        writerThread_ = std::thread([this] { writeLoop(); });
    }

    ~SqliteStore() override
    {
        {
            std::lock_guard lock(writeMutex_);
            stopping_ = true;
        }
        writeReady_.notify_all();
        writerThread_.join();
    }

    std::string kind() const override { return "sqlite"; }

    bool healthy() override
    {
        try {
            return read([](SqliteConnection& c) {
                auto q = c.query("SELECT 1");
                return q.step();
            });
        } catch (const StoreUnavailable&) {
            return false;
        }
    }

    LoginOutcome loginDevice(const DeviceLogin& login) override
    {
        return write([&](SqliteConnection& c) {
            LoginOutcome outcome;
            {
                auto q = c.query("SELECT d.account_id, COALESCE(a.public_id, CAST(a.id AS TEXT)) FROM device_links d "
                                 "JOIN accounts a ON a.id=d.account_id WHERE d.provider=?1 AND d.device_hash=?2");
                q.bind(1, login.provider).bind(2, login.deviceHash);
                if (q.step()) outcome = {true, q.integer(0), false, q.text(1)};
            }
            if (outcome.found) {
                c.query("UPDATE accounts SET last_login_at=?1 WHERE id=?2")
                    .bind(1, login.now).bind(2, outcome.accountId).step();
            } else {
                if (!login.create) return outcome;
                c.query("INSERT INTO accounts(display_name, origination, created_at, last_login_at, public_id) "
                        "VALUES(NULL, ?1, ?2, ?2, ?3)")
                    .bind(1, login.origination).bind(2, login.now).bind(3, login.publicId).step();
                outcome = {true, c.lastInsertId(), true, login.publicId};
                c.query("INSERT INTO device_links(provider, device_hash, account_id, device_name, os, created_at) "
                        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
                    .bind(1, login.provider).bind(2, login.deviceHash).bind(3, outcome.accountId)
                    .bind(4, login.deviceName).bind(5, login.os).bind(6, login.now).step();
            }
            c.query("DELETE FROM sessions WHERE account_id=?1 AND expires_at<=?2")
                .bind(1, outcome.accountId).bind(2, login.now).step();
            c.query("INSERT INTO sessions(token_hash, account_id, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)")
                .bind(1, login.tokenHash).bind(2, outcome.accountId).bind(3, login.now).bind(4, login.expiresAt)
                .step();
            c.query("DELETE FROM sessions WHERE account_id=?1 AND token_hash NOT IN ("
                    "SELECT token_hash FROM sessions WHERE account_id=?1 "
                    "ORDER BY created_at DESC, token_hash LIMIT ?2)")
                .bind(1, outcome.accountId).bind(2, int64_t{login.sessionCap}).step();
            return outcome;
        });
    }

    std::optional<LiveSession> session(const std::string& tokenHash, int64_t now) override
    {
        return read([&](SqliteConnection& c) -> std::optional<LiveSession> {
            auto q = c.query("SELECT account_id, expires_at FROM sessions WHERE token_hash=?1 AND expires_at>?2");
            q.bind(1, tokenHash).bind(2, now);
            if (!q.step()) return std::nullopt;
            return LiveSession{q.integer(0), q.integer(1)};
        });
    }

    bool setDisplayName(int64_t accountId, const std::optional<std::string>& name) override
    {
        return write([&](SqliteConnection& c) {
            c.query("UPDATE accounts SET display_name=?1 WHERE id=?2").bind(1, name).bind(2, accountId).step();
            return c.changes() > 0;
        });
    }

    std::map<std::string, StoredValue> userData(int64_t accountId) override
    {
        return read([&](SqliteConnection& c) {
            std::map<std::string, StoredValue> data;
            auto q = c.query("SELECT key, value, version FROM user_data WHERE account_id=?1");
            q.bind(1, accountId);
            while (q.step()) data[q.text(0)] = {q.text(1), q.integer(2)};
            return data;
        });
    }

    WriteOutcome writeUserData(const UserDataWrite& w) override
    {
        return write([&](SqliteConnection& c) {
            WriteOutcome outcome;
            if (!w.requestId.empty()) {
                auto q = c.query("SELECT status, reply FROM idempotency WHERE account_id=?1 AND request_id=?2");
                q.bind(1, w.accountId).bind(2, w.requestId);
                if (q.step()) {
                    outcome.kind = WriteOutcome::Kind::Replayed;
                    outcome.replayStatus = static_cast<int>(q.integer(0));
                    outcome.replayBody = q.text(1);
                    return outcome;
                }
            }
            {
                auto q = c.query("SELECT value, version FROM user_data WHERE account_id=?1 AND key=?2");
                q.bind(1, w.accountId).bind(2, w.key);
                if (q.step()) outcome.current = StoredValue{q.text(0), q.integer(1)};
            }
            int64_t stored = outcome.current ? outcome.current->version : 0;
            if (stored != w.expectedVersion) {
                outcome.kind = WriteOutcome::Kind::Conflict;
                return outcome;
            }
            outcome.current.reset();
            outcome.version = stored + 1;
            c.query("INSERT INTO user_data(account_id, key, value, version, updated_at) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(account_id, key) DO UPDATE SET value=excluded.value, version=excluded.version, "
                    "updated_at=excluded.updated_at")
                .bind(1, w.accountId).bind(2, w.key).bind(3, w.value).bind(4, outcome.version).bind(5, w.now)
                .step();
            if (!w.requestId.empty()) {
                c.query("DELETE FROM idempotency WHERE account_id=?1 AND created_at<?2")
                    .bind(1, w.accountId).bind(2, w.now - kRequestIdLifeMicros).step();
                c.query("INSERT INTO idempotency(account_id, request_id, status, reply, created_at) "
                        "VALUES(?1, ?2, 200, ?3, ?4)")
                    .bind(1, w.accountId).bind(2, w.requestId).bind(3, w.replyFor(outcome.version))
                    .bind(4, w.now).step();
            }
            return outcome;
        });
    }

    int64_t submitScore(const BoardKey& board, int64_t accountId, int64_t score, int64_t now) override
    {
        auto kept = storedScore(board, accountId);
        if (kept && *kept >= score) return *kept; // nothing to write: the best is already there
        return write([&](SqliteConnection& c) {
            c.query("INSERT INTO leaderboard_records(board, period, account_id, score, reached_at) "
                    "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(board, period, account_id) DO UPDATE SET "
                    "score=excluded.score, reached_at=excluded.reached_at WHERE excluded.score>score")
                .bind(1, board.board).bind(2, board.period).bind(3, accountId).bind(4, score).bind(5, now).step();
            auto q = c.query("SELECT score FROM leaderboard_records WHERE board=?1 AND period=?2 AND account_id=?3");
            q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
            q.step();
            return q.integer(0);
        });
    }

    std::vector<LeaderboardRow> top(const BoardKey& board, int64_t start, int64_t max) override
    {
        return read([&](SqliteConnection& c) {
            auto q = c.query(kTopRows);
            q.bind(1, board.board).bind(2, board.period).bind(3, max).bind(4, start);
            auto rows = boardRows(q);
            for (size_t i = 0; i < rows.size(); ++i) rows[i].position = start + static_cast<int64_t>(i);
            return rows;
        });
    }

    std::vector<LeaderboardRow> around(const BoardKey& board, int64_t accountId, int64_t count) override
    {
        return read([&](SqliteConnection& c) -> std::vector<LeaderboardRow> {
            int64_t score, reachedAt;
            {
                auto q = c.query(kRecordOf);
                q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
                if (!q.step()) return {};
                score = q.integer(0);
                reachedAt = q.integer(1);
            }
            std::vector<LeaderboardRow> mine;
            {
                auto q = c.query(kRowOf);
                q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
                mine = boardRows(q);
            }
            int64_t rank;
            {
                auto q = c.query(kCountAhead);
                q.bind(1, board.board).bind(2, board.period).bind(3, score);
                q.step();
                rank = q.integer(0);
            }
            {
                auto q = c.query(kCountTiedAhead);
                q.bind(1, board.board).bind(2, board.period).bind(3, score).bind(4, reachedAt).bind(5, accountId);
                q.step();
                rank += q.integer(0);
            }
            auto neighbours = [&](const char* sql) {
                return [&, sql](int64_t limit) {
                    auto q = c.query(sql);
                    q.bind(1, board.board).bind(2, board.period).bind(3, score).bind(4, reachedAt)
                        .bind(5, accountId).bind(6, limit);
                    return boardRows(q);
                };
            };
            return aroundRows(rank, mine.front(), count,
                              {neighbours(kTiedAhead), neighbours(kAhead), neighbours(kTiedBehind), neighbours(kBehind)});
        });
    }

    int64_t total(const BoardKey& board) override
    {
        return read([&](SqliteConnection& c) {
            auto q = c.query("SELECT COUNT(*) FROM leaderboard_records WHERE board=?1 AND period=?2");
            q.bind(1, board.board).bind(2, board.period);
            q.step();
            return q.integer(0);
        });
    }

private:
    std::optional<int64_t> storedScore(const BoardKey& board, int64_t accountId)
    {
        return read([&](SqliteConnection& c) -> std::optional<int64_t> {
            auto q = c.query("SELECT score FROM leaderboard_records WHERE board=?1 AND period=?2 AND account_id=?3");
            q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
            if (!q.step()) return std::nullopt;
            return q.integer(0);
        });
    }

    std::unique_ptr<SqliteConnection> writer_;
    ConnectionPool<SqliteConnection> readers_;

    std::mutex writeMutex_;
    std::condition_variable writeReady_;
    std::deque<Job*> queue_;
    bool stopping_ = false;
    std::thread writerThread_;
};

} // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& path, int readers)
{
    return std::make_unique<SqliteStore>(path, readers);
}

} // namespace sr_server
