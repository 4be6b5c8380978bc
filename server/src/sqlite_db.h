// A thin owner of one SQLite connection and its prepared statements.
// Every failure is a StoreUnavailable carrying SQLite's own message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sr_server {

class SqliteStatement {
public:
    explicit SqliteStatement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_;
};

// One run of a cached statement: bind, step, read columns; reset when done.
class SqliteQuery {
public:
    SqliteQuery(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~SqliteQuery();
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteQuery& bind(int index, int64_t value);
    SqliteQuery& bind(int index, std::string_view value);
    SqliteQuery& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
    SqliteQuery& bind(int index, const std::optional<std::string>& value);
    bool step(); // true while a row is there
    int64_t integer(int column) const;
    std::string text(int column) const;
    bool isNull(int column) const;

private:
    void check(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void exec(const char* sql);
    SqliteQuery query(const char* sql); // prepared once per connection
    int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
    int changes() const { return sqlite3_changes(db_); }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, std::unique_ptr<SqliteStatement>> statements_;
};

} // namespace sr_server
