/*
 * Matches a database URL by its prefix and opens the SQLite or PostgreSQL store it names; other
 * text, a bare "sqlite:" included, throws.
 */
#include "open_store.h"

#include "postgres_store.h"
#include "sqlite_store.h"

#include <algorithm>
#include <stdexcept>

namespace sr_server {

std::unique_ptr<Store> openStore(const std::string& url, int connections)
{
    const std::string sqlite = "sqlite:";
    if (url.rfind(sqlite, 0) == 0 && url.size() > sqlite.size())
        return openSqliteStore(url.substr(sqlite.size()), connections);
    // A request for 200 connections is passed on as 64.
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0)
        return openPostgresStore(url, std::min(connections, 64));
    throw std::invalid_argument("--db takes sqlite:PATH or postgresql://...");
}

} // namespace sr_server
