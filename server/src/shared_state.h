// What the instances behind one proxy share, when Redis is given: the
// rate-limit buckets, so N instances limit a client as one would, and the
// sessions lately checked, so a token read from the store by one instance
// serves all. Each call is one round trip; while Redis does not answer, calls
// answer nothing at once and the callers keep to their own memory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace sr_server {

struct KeptSession {
    int64_t accountId = 0;
    int64_t until = 0; // µs: the moment the entry stops vouching for the token
};

class SharedState {
public:
    virtual ~SharedState() = default;

    // The token bucket of key (perMinute tokens, refilled evenly): 0 when a
    // request may go (and, with take, one token is used), else the seconds
    // until a token is back. Nothing when Redis does not answer.
    virtual std::optional<int64_t> useBucket(const std::string& key, int perMinute, int64_t nowMicros, bool take) = 0;

    virtual std::optional<KeptSession> findSession(const std::string& tokenHash, int64_t nowMicros) = 0;
    virtual void keepSession(const std::string& tokenHash, const KeptSession& session, int64_t nowMicros) = 0;
};

// Throws std::invalid_argument for a bad URL; a Redis that is down is no error.
std::unique_ptr<SharedState> sharedStateInRedis(const std::string& redisUrl, const std::string& password,
                                                int connections);

} // namespace sr_server
