/*
 * Keeps accounts, device links, sessions, user data and board records in one SQLite file, and
 * serves boards from memory. Calls that change rows hand a body to the group commit over the one
 * writer; calls that look rows up borrow a reader and run in a read transaction. A board is read
 * whole into an index on its first use, and later scores are raised into it after their commit.
 * The constructor sets up the writer, the schema and the readers before the group commit gets the
 * writer.
 */
#include "sqlite_store.h"

#include "around_window.h"
#include "board_index.h"
#include "connection_pool.h"
#include "group_commit.h"
#include "sqlite_db.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace sr_server {

namespace {

// IF NOT EXISTS lets this run at every start, but it also leaves an older accounts table as it is,
// which is why addPublicIds follows. The leaderboard_order index sorts by higher score, then
// earlier reached_at, then lower account id.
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

// Columns are read by number: score 0, reached_at 1, account_id 2, and from 3 on the three that
// profileIn expects. A new order here needs the same change in loadIndex.
constexpr const char* kBoardRecords =
    "SELECT r.score, r.reached_at, r.account_id, a.display_name, a.origination, COALESCE(a.public_id, CAST(a.id AS TEXT)) "
    "FROM leaderboard_records r JOIN accounts a ON a.id=r.account_id WHERE r.board=?1 AND r.period=?2";
constexpr const char* kRecordOf = "SELECT score, reached_at FROM leaderboard_records "
                                  "WHERE board=?1 AND period=?2 AND account_id=?3";
// The same three columns in the same order as the tail of kBoardRecords, so profileIn reads both,
// here from column 0. Account 42 without a public id shows as "42".
constexpr const char* kAccountRow = "SELECT display_name, origination, COALESCE(public_id, CAST(id AS TEXT)) "
                                    "FROM accounts WHERE id=?1";

// Request ids are kept a day: long enough for any resend after a lost reply.
constexpr int64_t kRequestIdLifeMicros = 24LL * 3600 * 1000000;
constexpr size_t kMaxBatch = 256;

// Accounts made before public ids keep their decimal id on the wire.
void addPublicIds(SqliteConnection& c)
{
    // The query is a temporary, reset at the end of the condition, so it no longer reads when
    // ALTER runs.
    if (!c.query("SELECT 1 FROM pragma_table_info('accounts') WHERE name='public_id'").step())
        c.exec("ALTER TABLE accounts ADD COLUMN public_id TEXT");
    // A unique index counts NULLs as distinct, so many accounts may lack a public id.
    c.exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_by_public_id ON accounts(public_id)");
}

void configure(SqliteConnection& c)
{
    // WAL mode is recorded in the file, but the settings after it hold for one connection only, so
    // the writer and each reader run them.
    c.exec("PRAGMA journal_mode=WAL");
    c.exec("PRAGMA synchronous=FULL");
    // Fewer, larger checkpoints: each one is the writer's to run, between commits.
    c.exec("PRAGMA wal_autocheckpoint=10000");
    // 64 MiB: a log that grew past this is cut back to it when it starts over after a checkpoint.
    c.exec("PRAGMA journal_size_limit=67108864");
}

// What a board row shows of an account, held beside the boards in memory.
struct Profile {
    std::optional<std::string> displayName;
    std::string origination;
    std::string publicId;
};

// The columns display_name, origination, public id from column first on.
Profile profileIn(const SqliteQuery& q, int first)
{
    Profile profile{std::nullopt, q.text(first + 1), q.text(first + 2)};
    // text() gives "" for a null column, so isNull is what keeps an account without a name apart
    // from one with an empty name.
    if (!q.isNull(first)) profile.displayName = q.text(first);
    return profile;
}

// The only writing connection, as the group commit drives it. BEGIN IMMEDIATE
// takes the write lock at once, so a batch never fails halfway for want of it.
struct SqliteWriter : SqliteConnection {
    using SqliteConnection::SqliteConnection;
    void begin() { query("BEGIN IMMEDIATE").step(); }
    void commit() { query("COMMIT").step(); }
    void rollback() { query("ROLLBACK").step(); }
    void savepoint() { query("SAVEPOINT job").step(); }
    void release() { query("RELEASE job").step(); }
    // ROLLBACK TO undoes the work since the savepoint but leaves the savepoint open; a RELEASE or
    // the end of the transaction closes it.
    void rollbackToSavepoint() { query("ROLLBACK TO job").step(); }
};

class SqliteStore final : public Store {
    template <class Body> auto read(Body&& body)
    {
        auto c = readers_.take();
        // A read sees one snapshot from its first statement to its last.
        c->query("BEGIN").step();
        // end is declared after c and so destroyed before it: the transaction ends while the
        // connection is still held, also when body throws. A failed COMMIT is swallowed because a
        // throw out of this destructor would terminate the process.
        struct EndRead {
            SqliteConnection& c;
            ~EndRead()
            {
                try { c.query("COMMIT").step(); } catch (const StoreUnavailable&) {}
            }
        } end{*c};
        // Queries made inside body are gone when it returns, so their statements are reset before
        // the COMMIT.
        return body(*c);
    }

    // Runs body in the writer's next transaction and returns once it committed.
    template <class Body> auto write(Body&& body) { return commits_->write(std::forward<Body>(body)); }

    // The board's rows for entries that start at position first, named from
    // the profiles held with the boards (under the index lock).
    std::vector<LeaderboardRow> boardRows(const std::vector<BoardEntry>& entries, int64_t first) const
    {
        std::vector<LeaderboardRow> rows;
        rows.reserve(entries.size());
        for (const BoardEntry& e : entries) {
            // rows.size() is the number of rows made so far: with first 8, the rows get positions
            // 8, 9, 10 and so on.
            LeaderboardRow row{first + static_cast<int64_t>(rows.size()), e.accountId, std::nullopt, e.score, {}, {}};
            // An entry without a held profile still gets its row, with no name and an empty
            // origination and public id.
            if (auto it = profiles_.find(e.accountId); it != profiles_.end()) {
                row.displayName = it->second.displayName;
                row.origination = it->second.origination;
                row.publicId = it->second.publicId;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // Runs body on the board's index under a shared lock, reading the board in
    // first when this is its first use.
    template <class Body> auto withIndex(const BoardKey& board, Body&& body)
    {
        const auto key = std::make_pair(board.board, board.period);
        {
            std::shared_lock lock(indexMutex_);
            if (auto it = indexes_.find(key); it != indexes_.end()) return body(std::as_const(*it->second));
        }
        // A shared lock cannot be turned into a unique one, so it was dropped above. Another
        // thread may have read the board in before this one got the lock, hence the second test of
        // the slot.
        std::unique_lock lock(indexMutex_);
        auto& index = indexes_[key];
        if (!index) index = loadIndex(board);
        return body(std::as_const(*index));
    }

    // With the profiles of its accounts, under the index's unique lock.
    std::unique_ptr<BoardIndex> loadIndex(const BoardKey& board)
    {
        auto index = std::make_unique<BoardIndex>();
        // The snapshot is taken while the index lock is held, so no score is missed. One committed
        // before it is among the rows; one committed after it waits in raiseIndex for the lock and
        // is raised then. A score may come both ways, as the same entry twice.
        read([&](SqliteConnection& c) {
            auto q = c.query(kBoardRecords);
            q.bind(1, board.board).bind(2, board.period);
            while (q.step()) {
                const int64_t account = q.integer(2);
                index->raise({q.integer(0), q.integer(1), account});
                // An account may stand on several boards but has one profile, and the one already
                // held stays.
                if (!profiles_.count(account)) profiles_[account] = profileIn(q, 3);
            }
            return 0;
        });
        return index;
    }

    // After a commit, before its caller hears of it. A board not read in yet
    // will read the committed record itself.
    void raiseIndex(const BoardKey& board, const BoardEntry& entry, Profile profile)
    {
        std::unique_lock lock(indexMutex_);
        if (auto it = indexes_.find(std::make_pair(board.board, board.period)); it != indexes_.end()) {
            it->second->raise(entry);
            // A profile already held stays, since setDisplayName may have changed it after this
            // one was read in the transaction.
            profiles_.try_emplace(entry.accountId, std::move(profile));
        }
    }

public:
    SqliteStore(const std::string& path, int readers)
    {
        // The writer comes first: it creates the file, switches it to WAL and makes the tables
        // before a reader opens it.
        writer_ = std::make_unique<SqliteWriter>(path);
        configure(*writer_);
        writer_->exec(kSchema);
        addPublicIds(*writer_);
        // At least one reader, even for 0 or a negative number, since the lookups and the board
        // loads all take a connection from this pool.
        for (int i = 0; i < std::max(1, readers); ++i) {
            auto reader = std::make_unique<SqliteConnection>(path);
            configure(*reader);
            reader->exec("PRAGMA query_only=1");
            // Board rows read account rows all over the file: map it rather than copy each page in.
            reader->exec("PRAGMA mmap_size=1073741824");
            readers_.add(std::move(reader));
        }
        // The setup above could use the writer directly because nothing else did yet; from here
        // on, writes go through commits_.
        commits_ = std::make_unique<GroupCommit<SqliteWriter>>(*writer_, kMaxBatch);
    }

    std::string kind() const override { return "sqlite"; }

    // SELECT 1 reads no table, so this tells whether a reader connection can run a statement at
    // all; a StoreUnavailable on the way becomes false.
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
        // The lookup and the inserts share one transaction on the one writer, so two logins of a
        // new device cannot both miss the link and make an account each, and an account is not
        // left without its link.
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
                // Nothing has been written at this point: found stays false and no session is
                // opened for the token.
                if (!login.create) return outcome;
                c.query("INSERT INTO accounts(display_name, origination, created_at, last_login_at, public_id) "
                        "VALUES(NULL, ?1, ?2, ?2, ?3)")
                    .bind(1, login.origination).bind(2, login.now).bind(3, login.publicId).step();
                // accounts.id is the table's rowid, so the last insert id is the new account's. It
                // is taken here, before the next insert.
                outcome = {true, c.lastInsertId(), true, login.publicId};
                c.query("INSERT INTO device_links(provider, device_hash, account_id, device_name, os, created_at) "
                        "VALUES(?1, ?2, ?3, ?4, ?5, ?6)")
                    .bind(1, login.provider).bind(2, login.deviceHash).bind(3, outcome.accountId)
                    .bind(4, login.deviceName).bind(5, login.os).bind(6, login.now).step();
            }
            // Ended sessions go first, so they do not count against the cap below. One whose
            // expires_at equals now has ended, which matches the test in session().
            c.query("DELETE FROM sessions WHERE account_id=?1 AND expires_at<=?2")
                .bind(1, outcome.accountId).bind(2, login.now).step();
            c.query("INSERT INTO sessions(token_hash, account_id, created_at, expires_at) VALUES(?1, ?2, ?3, ?4)")
                .bind(1, login.tokenHash).bind(2, outcome.accountId).bind(3, login.now).bind(4, login.expiresAt)
                .step();
            // The session just inserted is counted: with a cap of 10 and 10 live sessions, the
            // insert makes 11 and the oldest by created_at goes. Equal times are ordered by token
            // hash, so the choice is definite.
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
            // The end is exclusive: with expires_at 100 a session is found at 99 and no longer at
            // 100. Expired rows stay in the table until their account logs in again.
            auto q = c.query("SELECT account_id, expires_at FROM sessions WHERE token_hash=?1 AND expires_at>?2");
            q.bind(1, tokenHash).bind(2, now);
            if (!q.step()) return std::nullopt;
            return LiveSession{q.integer(0), q.integer(1)};
        });
    }

    std::optional<std::string> publicIdOf(int64_t accountId) override
    {
        return read([&](SqliteConnection& c) -> std::optional<std::string> {
            auto q = c.query(kAccountRow);
            q.bind(1, accountId);
            if (!q.step()) return std::nullopt;
            return profileIn(q, 0).publicId;
        });
    }

    bool setDisplayName(int64_t accountId, const std::optional<std::string>& name) override
    {
        const bool found = write([&](SqliteConnection& c) {
            c.query("UPDATE accounts SET display_name=?1 WHERE id=?2").bind(1, name).bind(2, accountId).step();
            // SQLite counts the rows the WHERE matched, so setting the name an account already has
            // still returns true.
            return c.changes() > 0;
        });
        // Only after the commit: when the write throws, the name in memory stays as it was.
        std::unique_lock lock(indexMutex_);
        if (auto it = profiles_.find(accountId); it != profiles_.end()) it->second.displayName = name;
        return found;
    }

    // An unknown account and one without data both give an empty map.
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
            // This comes before the version test because a resend carries the version it first
            // expected. A write that expected 3 stored 4; sent again, it would conflict with its
            // own result, but the kept id returns the first reply. The match is by account and
            // request id alone, so a client needs a fresh id for each new write.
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
            // No row counts as version 0, so an expected 0 creates. An expected 0 against a stored
            // 3 conflicts, and so does an expected 3 against no row, then with current empty.
            int64_t stored = outcome.current ? outcome.current->version : 0;
            if (stored != w.expectedVersion) {
                outcome.kind = WriteOutcome::Kind::Conflict;
                return outcome;
            }
            // Only a conflict reports the stored value; a write that goes through reports its new
            // version, for example 4 after 3.
            outcome.current.reset();
            outcome.version = stored + 1;
            // One statement serves both create and replace. It tests no version itself, as no
            // other write can come between the read above and this one in the same transaction.
            c.query("INSERT INTO user_data(account_id, key, value, version, updated_at) VALUES(?1, ?2, ?3, ?4, ?5) "
                    "ON CONFLICT(account_id, key) DO UPDATE SET value=excluded.value, version=excluded.version, "
                    "updated_at=excluded.updated_at")
                .bind(1, w.accountId).bind(2, w.key).bind(3, w.value).bind(4, outcome.version).bind(5, w.now)
                .step();
            // The reply is kept in the transaction that stores the value, so a resend finds both
            // or neither; a conflict is not kept and is judged afresh. Ids past their day go only
            // here, when their account writes with an id again, so an older id may still be
            // answered. replyFor must be set whenever requestId is, since calling an empty
            // std::function throws.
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
        // Asked on a reader connection, so a score that is no better costs no commit. An equal
        // score stops here too, and the record keeps its earlier reached_at.
        auto kept = storedScore(board, accountId);
        if (kept && *kept >= score) return *kept; // nothing to write: the best is already there
        auto [stored, profile] = write([&](SqliteConnection& c) {
            // The WHERE repeats the comparison because another score may have committed since the
            // read above. With 500 read, 700 submitted and 900 stored meanwhile, the upsert
            // changes nothing, and the row read back gives 900 as the result.
            c.query("INSERT INTO leaderboard_records(board, period, account_id, score, reached_at) "
                    "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(board, period, account_id) DO UPDATE SET "
                    "score=excluded.score, reached_at=excluded.reached_at WHERE excluded.score>score")
                .bind(1, board.board).bind(2, board.period).bind(3, accountId).bind(4, score).bind(5, now).step();
            auto q = c.query(kRecordOf);
            q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
            q.step();
            auto account = c.query(kAccountRow);
            account.bind(1, accountId);
            // The schema has no foreign key from records to accounts, so an unknown account id
            // gets this far. The throw keeps it from being reported as a stored score.
            if (!account.step()) throw StoreUnavailable("a board record names no account");
            return std::make_pair(BoardEntry{q.integer(0), q.integer(1), accountId}, profileIn(account, 0));
        });
        // The index gets the record as read back, not the submitted score, which may have lost to
        // a higher one.
        raiseIndex(board, stored, std::move(profile));
        return stored.score;
    }

    std::vector<LeaderboardRow> top(const BoardKey& board, int64_t start, int64_t max) override
    {
        return withIndex(board, [&](const BoardIndex& index) { return boardRows(index.slice(start, max), start); });
    }

    std::vector<LeaderboardRow> around(const BoardKey& board, int64_t accountId, int64_t count) override
    {
        return withIndex(board, [&](const BoardIndex& index) -> std::vector<LeaderboardRow> {
            auto rank = index.rankOf(accountId);
            if (!rank) return {};
            // rank counts from 0, so size - rank - 1 rows stand below it: 89 for rank 10 of 100.
            // With 2 above and 2 below, first is 8 and the slice holds 5 rows, positions 8 to 12.
            AroundWindow window = aroundWindow(count, *rank, index.size() - *rank - 1);
            const int64_t first = *rank - window.above;
            return boardRows(index.slice(first, window.above + 1 + window.below), first);
        });
    }

    // Once read in, a board and its rows' names live in memory.
    bool answersFromMemory(const BoardKey& board) override
    {
        std::shared_lock lock(indexMutex_);
        return indexes_.count(std::make_pair(board.board, board.period)) > 0;
    }

    int64_t total(const BoardKey& board) override
    {
        // Like top and around, this reads the whole board in when it is the first to ask for it.
        return withIndex(board, [](const BoardIndex& index) { return index.size(); });
    }

private:
    std::optional<int64_t> storedScore(const BoardKey& board, int64_t accountId)
    {
        // The answer may be older than the writer's latest commit. That is enough for submitScore,
        // because a stored score only rises: if this one already wins, so does a newer one.
        return read([&](SqliteConnection& c) -> std::optional<int64_t> {
            auto q = c.query("SELECT score FROM leaderboard_records WHERE board=?1 AND period=?2 AND account_id=?3");
            q.bind(1, board.board).bind(2, board.period).bind(3, accountId);
            if (!q.step()) return std::nullopt;
            return q.integer(0);
        });
    }

    // Guards indexes_ and profiles_ together: shared to look at them, unique to change either, so
    // a board's rows and names are read under one lock.
    std::shared_mutex indexMutex_;
    std::map<std::pair<std::string, std::string>, std::unique_ptr<BoardIndex>> indexes_;
    std::unordered_map<int64_t, Profile> profiles_; // every account on a board read in

    std::unique_ptr<SqliteWriter> writer_;
    ConnectionPool<SqliteConnection> readers_;
    // Last, so it stops (its queue drained) before the connections close.
    std::unique_ptr<GroupCommit<SqliteWriter>> commits_;
};

} // namespace

// Throws StoreUnavailable when the file cannot be opened or its schema and settings cannot be
// applied.
std::unique_ptr<Store> openSqliteStore(const std::string& path, int readers)
{
    return std::make_unique<SqliteStore>(path, readers);
}

} // namespace sr_server
