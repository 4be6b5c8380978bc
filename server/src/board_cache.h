// Leaderboard answers kept for a moment: thousands of players a second read a
// board that changes far less often. A score raised through this server drops
// (or renames an account) drops them at once; changes made through other servers show within the keep time.
#pragma once

#include <cstdint>
#include <map>
#include <shared_mutex>
#include <optional>
#include <string>

namespace sr_server {

class BoardCache {
public:
    explicit BoardCache(int64_t keepMicros) : keepMicros_(keepMicros) {}

    // Read the generation before asking the store, hand it back with the answer:
    // an answer read across a change is not kept.
    uint64_t generation();
    std::optional<std::string> find(const std::string& key, int64_t now);
    void keep(const std::string& key, std::string answer, uint64_t generation, int64_t now);
    void forget();

private:
    struct Entry {
        std::string answer;
        int64_t until;
    };
    int64_t keepMicros_;
    std::shared_mutex mutex_;
    uint64_t generation_ = 0;
    std::map<std::string, Entry> entries_;
};

} // namespace sr_server
