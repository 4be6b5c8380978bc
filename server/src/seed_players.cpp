/*
 * Fills a SQLite file with generated accounts and their leaderboard records, in one transaction.
 * The store is opened first so that the tables exist; then each player gets an account, whose new
 * id keys one or two records. A failure throws before COMMIT, and closing the connection rolls the
 * inserts back.
 */
#include "sr_server/seed_players.h"

#include "iso_week.h"
#include "open_store.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace sr_server {

namespace {

void check(sqlite3* db, int rc)
{
    // A successful step gives SQLITE_ROW or SQLITE_DONE rather than SQLITE_OK.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

Statement prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* raw = nullptr;
    check(db, sqlite3_prepare_v2(db, sql, -1, &raw, nullptr));
    return {raw, sqlite3_finalize};
}

void run(sqlite3* db, sqlite3_stmt* statement)
{
    check(db, sqlite3_step(statement));
    check(db, sqlite3_reset(statement));
}

} // namespace

void seedSqlitePlayers(const std::string& path, int count, const std::function<SeededPlayer(int)>& player,
                       int64_t nowMicros)
{
    openStore("sqlite:" + path, 1); // the schema, as the server makes it
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    // Declared before the statements, so they are finalized first; sqlite3_close refuses while one
    // is open.
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    const std::string week = isoWeekOf(nowMicros);
    check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
    auto account = prepare(raw, "INSERT INTO accounts(display_name, origination, created_at, last_login_at, public_id) "
                                "VALUES(?1, 'CustomId', 1, 1, 'seed-' || ?2) RETURNING id");
    auto record = prepare(raw, "INSERT INTO leaderboard_records(board, period, account_id, score, reached_at) "
                               "VALUES('TotalScore', ?1, ?2, ?3, ?4)");
    for (int i = 0; i < count; ++i) {
        const SeededPlayer seeded = player(i);
        sqlite3_bind_text(account.get(), 1, seeded.displayName.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(account.get(), 2, i);
        check(raw, sqlite3_step(account.get()));
        // The id must be read before the reset, which discards the row. The insert itself is
        // already done by the first step.
        const sqlite3_int64 id = sqlite3_column_int64(account.get(), 0);
        check(raw, sqlite3_reset(account.get()));
        // Everyone gets an "all" record; players marked thisWeek also get one for the week of
        // nowMicros, with the same score.
        for (const bool weekly : {false, true}) {
            if (weekly && !seeded.thisWeek) continue;
            sqlite3_bind_text(record.get(), 1, weekly ? week.c_str() : "all", -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(record.get(), 2, id);
            sqlite3_bind_int64(record.get(), 3, seeded.score);
            // Rises with i, so players with equal scores differ in time: i = 5 gives 1000005.
            sqlite3_bind_int64(record.get(), 4, 1'000'000 + i);
            run(raw, record.get());
        }
    }
    check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr));
}

} // namespace sr_server
