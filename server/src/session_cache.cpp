#include "session_cache.h"

#include <algorithm>

namespace sr_server {

namespace {
constexpr size_t kMaxEntries = 200000;
}

std::optional<int64_t> SessionCache::find(const std::string& tokenHash, int64_t now)
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(tokenHash);
    if (it == entries_.end() || it->second.until <= now) return std::nullopt;
    return it->second.accountId;
}

void SessionCache::keep(const std::string& tokenHash, int64_t accountId, int64_t expiresAt, int64_t now)
{
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[tokenHash] = {accountId, std::min(expiresAt, now + keepMicros_)};
}

} // namespace sr_server
