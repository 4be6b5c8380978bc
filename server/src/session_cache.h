// Live sessions remembered for a few seconds, so a burst of calls from one
// player reads the store once. A session the store has dropped (an older one
// past the per-account cap) may still pass here until its entry lapses.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace sr_server {

class SessionCache {
public:
    explicit SessionCache(int64_t keepMicros) : keepMicros_(keepMicros) {}

    std::optional<int64_t> find(const std::string& tokenHash, int64_t now);
    void keep(const std::string& tokenHash, int64_t accountId, int64_t expiresAt, int64_t now);

private:
    struct Entry {
        int64_t accountId;
        int64_t until;
    };
    int64_t keepMicros_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace sr_server
