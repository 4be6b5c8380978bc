/*
 * Runs prepared statements over one libpq connection and turns each outcome into an owned result
 * or an exception. Opening connects, sets up the session and prepares the statements; exec and run
 * both hand their raw result to check, which throws PgRetry or StoreUnavailable on failure. A
 * broken connection is replaced only by ensureOpen, so callers ask it before run.
 */
#include "pg_db.h"

#include "store.h"

#include <cstring>

namespace sr_server {

int64_t PgResult::integer(int row, int column) const
{
    return std::stoll(PQgetvalue(result_, row, column));
}

std::string PgResult::text(int row, int column) const
{
    return std::string(PQgetvalue(result_, row, column), PQgetlength(result_, row, column));
}

int64_t PgResult::affected() const
{
    const char* n = PQcmdTuples(result_);
    // libpq gives an empty string for a command that counts no rows, which stoll would throw on.
    return *n ? std::stoll(n) : 0;
}

PgConnection::PgConnection(const std::string& url, const std::vector<PgStatement>& statements)
    : url_(url), statements_(statements)
{
    open();
}

PgConnection::~PgConnection() { PQfinish(conn_); }

void PgConnection::open()
{
    // Does nothing on the first open, when conn_ is null; on a reopen it frees the failed
    // connection.
    PQfinish(conn_);
    conn_ = PQconnectdb(url_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StoreUnavailable(std::string("cannot reach PostgreSQL: ") + PQerrorMessage(conn_));
    // Replies wait for the commit record to reach the disk.
    exec("SET synchronous_commit = on");
    exec("SET client_min_messages = warning");
    // Prepared statements belong to one session, so a reopened connection needs them again.
    for (const auto& s : statements_) check(PQprepare(conn_, s.name, s.sql, 0, nullptr));
}

bool PgConnection::ensureOpen()
{
    if (PQstatus(conn_) == CONNECTION_OK) return true;
    try {
        open();
        return true;
    } catch (const StoreUnavailable&) {
        return false;
    }
}

PgResult PgConnection::check(PGresult* raw)
{
    // Owns raw before anything below can throw, so each path clears it.
    PgResult result(raw);
    auto status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_);
    if (state && (std::strcmp(state, "23505") == 0 || std::strcmp(state, "40001") == 0 ||
                  std::strcmp(state, "40P01") == 0))
        throw PgRetry(message);
    throw StoreUnavailable(message);
}

void PgConnection::exec(const char* sql) { check(PQexec(conn_, sql)); }

PgResult PgConnection::run(const char* statement, std::initializer_list<PgParam> params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    // An empty optional travels as SQL NULL.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    return check(PQexecPrepared(conn_, statement, static_cast<int>(values.size()), values.data(), nullptr,
                                nullptr, 0));
}

} // namespace sr_server
