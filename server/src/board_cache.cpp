/*
 * Keeps finished answers by key until they expire, under one shared mutex; a generation counter
 * that forget() advances lets keep() discard an answer whose read began before a change.
 */
#include "board_cache.h"

#include <mutex>

namespace sr_server {

namespace {
constexpr size_t kMaxEntries = 512;
}

uint64_t BoardCache::generation()
{
    std::shared_lock lock(mutex_);
    return generation_;
}

std::optional<std::string> BoardCache::find(const std::string& key, int64_t now)
{
    // Every I/O thread reads here: they do not wait for each other.
    std::shared_lock lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.until <= now) return std::nullopt;
    return it->second.answer;
}

void BoardCache::keep(const std::string& key, std::string answer, uint64_t generation, int64_t now)
{
    std::unique_lock lock(mutex_);
    if (generation != generation_) return;
    // At 512 entries the whole map is emptied, since expired entries otherwise stay until
    // overwritten or forgotten.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[key] = {std::move(answer), now + keepMicros_};
}

void BoardCache::forget()
{
    std::unique_lock lock(mutex_);
    ++generation_;
    entries_.clear();
}

} // namespace sr_server
