// Live sessions remembered for a few seconds, so a burst of calls from one
// player reads the store once; given a shared state, once for every instance.
// A session the store has dropped (an older one past the per-account cap) may
// still pass here until its entry lapses.
#pragma once

#include "shared_state.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace sr_server {

class SessionCache {
public:
    explicit SessionCache(int64_t keepMicros, SharedState* shared = nullptr) : keepMicros_(keepMicros), shared_(shared) {}

    // This process's memory only: never waits.
    std::optional<int64_t> findHere(const std::string& tokenHash, int64_t now);
    // Here, then in the shared state.
    std::optional<int64_t> find(const std::string& tokenHash, int64_t now);
    void keep(const std::string& tokenHash, int64_t accountId, int64_t expiresAt, int64_t now);

private:
    void keepHere(const std::string& tokenHash, const KeptSession& session);

    int64_t keepMicros_;
    SharedState* shared_;
    std::mutex mutex_;
    std::unordered_map<std::string, KeptSession> entries_;
};

} // namespace sr_server
