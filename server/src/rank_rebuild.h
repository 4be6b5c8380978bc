// Loads every board from PostgreSQL into Redis, one instance at a time.
#pragma once

#include "pg_db.h"
#include "redis_link.h"

#include <string>
#include <vector>

namespace sr_server {

// What the rebuild and the rows' names need of PostgreSQL.
const std::vector<PgStatement>& rankStatements();

// Clears the boards and loads them again; false when another instance holds the
// rebuild (it marks the boards ready when done). Throws RedisDown or StoreUnavailable.
bool rebuildRanks(RedisLink& redis, PgConnection& postgres, const std::string& holder);

// The raise command for one record, as the writes and the rebuild send it.
std::vector<std::string> raiseCommand(const std::string& board, const std::string& period, int64_t accountId,
                                      int64_t score, int64_t reachedAt);

} // namespace sr_server
