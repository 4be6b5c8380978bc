// One board's records in board order (score descending, then who reached it
// first, then account), held in memory so a rank, a page or a player's
// neighbours cost O(log N) however large the board grows.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sr_server {

struct BoardEntry {
    int64_t score = 0;
    int64_t reachedAt = 0;
    int64_t accountId = 0;
};

class BoardIndex {
public:
    // The record of entry's account becomes entry unless it already holds a
    // score as high: records only rise, so raises commute.
    void raise(const BoardEntry& entry);

    int64_t size() const { return static_cast<int64_t>(byAccount_.size()); }
    // The account's 0-based position, or nothing when it has no record.
    std::optional<int64_t> rankOf(int64_t accountId) const;
    // Up to count entries from position start on.
    std::vector<BoardEntry> slice(int64_t start, int64_t count) const;

private:
    struct BoardOrder {
        bool operator()(const BoardEntry& a, const BoardEntry& b) const
        {
            if (a.score != b.score) return a.score > b.score;
            if (a.reachedAt != b.reachedAt) return a.reachedAt < b.reachedAt;
            return a.accountId < b.accountId;
        }
    };
    // libstdc++'s red-black tree that keeps subtree sizes: rank and select in O(log N).
    using OrderedEntries = __gnu_pbds::tree<BoardEntry, __gnu_pbds::null_type, BoardOrder, __gnu_pbds::rb_tree_tag,
                                            __gnu_pbds::tree_order_statistics_node_update>;

    OrderedEntries ordered_;
    std::unordered_map<int64_t, BoardEntry> byAccount_;
};

} // namespace sr_server
