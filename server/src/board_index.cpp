/*
 * Keeps each account's best record twice, in a hash map by account and in an ordered tree; raise()
 * changes both together, so rankOf() can use the map's record as the tree's key.
 */
#include "board_index.h"

namespace sr_server {

void BoardIndex::raise(const BoardEntry& entry)
{
    auto [kept, fresh] = byAccount_.try_emplace(entry.accountId, entry);
    if (!fresh) {
        if (kept->second.score >= entry.score) return;
        // The old record must leave the tree before the map's copy, its only key, is overwritten.
        ordered_.erase(kept->second);
        kept->second = entry;
    }
    ordered_.insert(entry);
}

std::optional<int64_t> BoardIndex::rankOf(int64_t accountId) const
{
    auto kept = byAccount_.find(accountId);
    if (kept == byAccount_.end()) return std::nullopt;
    return static_cast<int64_t>(ordered_.order_of_key(kept->second));
}

std::vector<BoardEntry> BoardIndex::slice(int64_t start, int64_t count) const
{
    std::vector<BoardEntry> entries;
    if (start < 0 || start >= size() || count <= 0) return entries;
    for (auto it = ordered_.find_by_order(static_cast<size_t>(start)); it != ordered_.end() && count > 0; ++it, --count)
        entries.push_back(*it);
    return entries;
}

} // namespace sr_server
