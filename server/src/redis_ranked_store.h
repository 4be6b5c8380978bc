// Boards kept in Redis sorted sets in front of PostgreSQL, the source of truth:
// a score is written to PostgreSQL first and acknowledged once it committed,
// then raised in Redis; top, around-me and totals read Redis in O(log N) and
// fall back to PostgreSQL while Redis is down or its boards are being rebuilt.
#pragma once

#include "store.h"

#include <memory>
#include <string>

namespace sr_server {

struct RedisRanksConfig {
    std::string dbUrl;    // the PostgreSQL the wrapped store speaks to
    std::string redisUrl; // "redis://HOST:PORT[/DB]"
    std::string redisPassword; // empty: Redis asks for none
    bool rebuildAtStart = false; // rebuild even when Redis holds boards already
    int connections = 8;
};

// Throws std::invalid_argument for a bad Redis URL; a Redis that is down is no
// error, the boards are loaded once it answers.
std::unique_ptr<Store> withRedisRanks(std::unique_ptr<Store> postgres, const RedisRanksConfig& config);

} // namespace sr_server
