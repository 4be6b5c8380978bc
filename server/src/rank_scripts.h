// The Lua the ranked boards run inside Redis, each one atomic and one round trip.
#pragma once

namespace sr_server {

// Present once every board has been loaded from PostgreSQL; reads trust Redis only then.
constexpr const char* kRanksReadyKey = "sr:ranks:ready";
// Held by the one instance rebuilding the boards.
constexpr const char* kRanksRebuildKey = "sr:ranks:rebuilding";

// KEYS set, members; ARGV account, score, member. Only ever raises a record, so
// instances, late writes and a rebuild may arrive in any order and agree.
constexpr const char* kRaiseScript = R"lua(
local old = redis.call('HGET', KEYS[2], ARGV[1])
if old then
  local kept = tonumber(redis.call('ZSCORE', KEYS[1], old))
  local score = tonumber(ARGV[2])
  if kept and (kept > score or (kept == score and old >= ARGV[3])) then return 0 end
  redis.call('ZREM', KEYS[1], old)
end
redis.call('ZADD', KEYS[1], ARGV[2], ARGV[3])
redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
return 1
)lua";

// KEYS ready, set; ARGV start, stop. Nil while the boards are not loaded.
constexpr const char* kTopScript = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
return redis.call('ZREVRANGE', KEYS[2], ARGV[1], ARGV[2], 'WITHSCORES')
)lua";

// KEYS ready, set. Nil while the boards are not loaded.
constexpr const char* kTotalScript = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
return redis.call('ZCARD', KEYS[2])
)lua";

// KEYS ready, set, members; ARGV account, reach (rows each way). Nil while the
// boards are not loaded, {} without a record, else {rank, first, rows}: the
// rows from position first to rank + reach.
constexpr const char* kAroundScript = R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
local member = redis.call('HGET', KEYS[3], ARGV[1])
if not member then return {} end
local rank = redis.call('ZREVRANK', KEYS[2], member)
if not rank then return {} end
local reach = tonumber(ARGV[2])
local first = math.max(0, rank - reach)
return {rank, first, redis.call('ZREVRANGE', KEYS[2], first, rank + reach, 'WITHSCORES')}
)lua";

} // namespace sr_server
