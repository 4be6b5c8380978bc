// One libpq connection with the store's statements prepared on it.
// Parameters always travel bound, as text, never spliced into SQL.
#pragma once

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sr_server {

// Two transactions met (a unique key taken meanwhile, a serialization failure):
// running the transaction again will see the other one's result.
struct PgRetry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result) {}
    ~PgResult() { PQclear(result_); }
    PgResult(PgResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;

    int rows() const { return PQntuples(result_); }
    int64_t integer(int row, int column) const;
    std::string text(int row, int column) const;
    bool isNull(int row, int column) const { return PQgetisnull(result_, row, column) != 0; }
    int64_t affected() const; // rows an INSERT, UPDATE or DELETE touched

private:
    PGresult* result_;
};

using PgParam = std::optional<std::string>;
inline PgParam pgParam(int64_t value) { return std::to_string(value); }

struct PgStatement {
    const char* name;
    const char* sql;
};

class PgConnection {
public:
    PgConnection(const std::string& url, const std::vector<PgStatement>& statements);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Reconnects when the server dropped this connection; false when it cannot.
    bool ensureOpen();
    void exec(const char* sql);
    PgResult run(const char* statement, std::initializer_list<PgParam> params);

private:
    void open();
    PgResult check(PGresult* result);

    std::string url_;
    const std::vector<PgStatement>& statements_;
    PGconn* conn_ = nullptr;
};

} // namespace sr_server
