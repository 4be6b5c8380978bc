/*
 * Fills a SQLite file with count accounts and one all-time score for each, over a direct
 * connection. The schema must exist first, so the server's own openStore runs before the file is
 * opened here. Two prepared statements are then reused for every player inside one transaction,
 * which spares a commit per row.
 */
#include "seed_players.h"

#include "open_store.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace sr_load {

namespace {

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

void seedSqlitePlayers(const std::string& path, int count)
{
    sr_server::openStore("sqlite:" + path, 1); // the schema, as the server makes it
    sqlite3* raw = nullptr;
    if (sqlite3_open(path.c_str(), &raw) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, sqlite3_close);
    check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
    sqlite3_stmt* account = nullptr;
    sqlite3_stmt* record = nullptr;
    check(raw, sqlite3_prepare_v2(raw,
                                  "INSERT INTO accounts(display_name, origination, created_at, last_login_at, public_id) "
                                  "VALUES('seeded player', 'CustomId', 1, 1, 'seed-' || ?1) RETURNING id",
                                  -1, &account, nullptr));
    check(raw, sqlite3_prepare_v2(raw,
                                  "INSERT INTO leaderboard_records(board, period, account_id, score, reached_at) "
                                  "VALUES('TotalScore', 'all', ?1, ?2, ?3)",
                                  -1, &record, nullptr));
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(account, 1, i);
        // RETURNING makes this step yield a row; the new id has to be read before the reset
        // discards it.
        check(raw, sqlite3_step(account));
        const sqlite3_int64 id = sqlite3_column_int64(account, 0);
        check(raw, sqlite3_reset(account));
        sqlite3_bind_int64(record, 1, id);
        // The LL keeps the product out of int range trouble. Player 127 gets 1005713 % 1000003 =
        // 5710, so scores are scattered, not rising with i, and do not repeat within the first
        // 1000003 players.
        sqlite3_bind_int64(record, 2, (i * 7919LL) % 1000003);
        sqlite3_bind_int64(record, 3, 1'000'000 + i);
        check(raw, sqlite3_step(record));
        check(raw, sqlite3_reset(record));
    }
    sqlite3_finalize(account);
    sqlite3_finalize(record);
    check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr));
}

} // namespace sr_load
