/*
 * Runs SQL on one SQLite connection and turns the failures it meets into StoreUnavailable. The
 * connection hands out a query over a cached statement; the caller binds, steps and reads columns,
 * and the query's end resets the statement for its next use. Two live queries of one literal on
 * one connection would share a statement, so the first must end before the second starts.
 */
#include "sqlite_db.h"

#include "store.h"

namespace sr_server {

SqliteQuery::~SqliteQuery()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void SqliteQuery::check(int rc) const
{
    if (rc != SQLITE_OK) throw StoreUnavailable(sqlite3_errmsg(db_));
}

SqliteQuery& SqliteQuery::bind(int index, int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

SqliteQuery& SqliteQuery::bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be gone before
    // step.
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteQuery& SqliteQuery::bind(int index, const std::optional<std::string>& value)
{
    if (!value) {
        check(sqlite3_bind_null(stmt_, index));
        return *this;
    }
    return bind(index, std::string_view(*value));
}

bool SqliteQuery::step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoreUnavailable(sqlite3_errmsg(db_));
}

int64_t SqliteQuery::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string SqliteQuery::text(int column) const
{
    // The text call comes first: it may convert the value, and sqlite3_column_bytes then counts
    // the converted bytes.
    auto data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return data ? std::string(data, sqlite3_column_bytes(stmt_, column)) : std::string();
}

bool SqliteQuery::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

SqliteConnection::SqliteConnection(const std::string& path)
{
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The message is copied before the close frees it. The handle is closed here because no
        // destructor runs when a constructor throws.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreUnavailable("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection()
{
    // Statements go first: sqlite3_close refuses while one is not finalized.
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteConnection::exec(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StoreUnavailable(message);
    }
}

SqliteQuery SqliteConnection::query(const char* sql)
{
    // The key is the pointer, not the text, so callers pass literals, whose address stays the
    // same.
    auto& slot = statements_[sql];
    if (!slot) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
            statements_.erase(sql);
            throw StoreUnavailable(sqlite3_errmsg(db_));
        }
        slot = std::make_unique<SqliteStatement>(stmt);
    }
    return SqliteQuery(db_, slot->get());
}

} // namespace sr_server
