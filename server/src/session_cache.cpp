/*
 * Looks a token hash up in a mutex-guarded map and, on a miss, in the shared state, copying a hit
 * back into the map. The mutex is held only around the map, so a slow shared lookup does not block
 * other threads.
 */
#include "session_cache.h"

#include <algorithm>

namespace sr_server {

namespace {
constexpr size_t kMaxEntries = 200000;
}

std::optional<int64_t> SessionCache::findHere(const std::string& tokenHash, int64_t now)
{
    std::lock_guard lock(mutex_);
    auto it = entries_.find(tokenHash);
    if (it == entries_.end() || it->second.until <= now) return std::nullopt;
    return it->second.accountId;
}

std::optional<int64_t> SessionCache::find(const std::string& tokenHash, int64_t now)
{
    if (auto account = findHere(tokenHash, now)) return account;
    if (!shared_) return std::nullopt;
    // Kept here no longer than the shared entry, so no instance vouches past it.
    auto kept = shared_->findSession(tokenHash, now);
    if (!kept) return std::nullopt;
    keepHere(tokenHash, *kept);
    return kept->accountId;
}

void SessionCache::keep(const std::string& tokenHash, int64_t accountId, int64_t expiresAt, int64_t now)
{
    // Whichever ends first wins, so an entry never outlives the session's own expiry.
    const KeptSession session{accountId, std::min(expiresAt, now + keepMicros_)};
    keepHere(tokenHash, session);
    if (shared_) shared_->keepSession(tokenHash, session, now);
}

void SessionCache::keepHere(const std::string& tokenHash, const KeptSession& session)
{
    std::lock_guard lock(mutex_);
    // A full map is emptied at once; the lost entries only cost another lookup.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[tokenHash] = session;
}

} // namespace sr_server
