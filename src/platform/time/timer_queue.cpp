#include "platform/time/timer_queue.h"

#include <algorithm>

#include "platform/time/clock.h"

namespace sr {

std::uint32_t TimerQueue::openRoom() {
    if (!freeRooms_.empty()) {
        const auto room = freeRooms_.back();
        freeRooms_.pop_back();
        return room;
    }
    rooms_.emplace_back();
    return static_cast<std::uint32_t>(rooms_.size() - 1);
}

void TimerQueue::push(double wake, const Sleeper& sleeper) {
    // Joins the newest open bucket of the same time, so that a bucket holds
    // its sleepers in the order they fell asleep and later buckets later ones.
    for (std::size_t n = 1; n <= recentCount_; ++n) {
        const Bucket& b = recent_[(recentNext_ + kRecent - n) % kRecent];
        if (b.wake == wake) {
            rooms_[b.room].push_back(sleeper);
            return;
        }
    }
    const Bucket bucket{wake, opened_++, openRoom()};
    rooms_[bucket.room].push_back(sleeper);
    buckets_.push(bucket);
    recent_[recentNext_] = bucket;
    recentNext_ = (recentNext_ + 1) % kRecent;
    recentCount_ = std::min(recentCount_ + 1, kRecent);
}

void TimerQueue::takeDue(double now, long frame, std::vector<Sleeper>& due) {
    if (buckets_.empty() || buckets_.top().wake > now + kTimeEpsilon) return;
    recentCount_ = 0; // buckets taken out can no longer be joined
    stillAsleep_.clear();
    while (!buckets_.empty() && buckets_.top().wake <= now + kTimeEpsilon) {
        const Bucket bucket = buckets_.top();
        buckets_.pop();
        auto& sleepers = rooms_[bucket.room];
        std::size_t kept = 0;
        for (const auto& s : sleepers) {
            if (s.frame < frame) due.push_back(s);
            else sleepers[kept++] = s; // fell asleep this frame: sleeps into the next
        }
        sleepers.resize(kept);
        if (kept) stillAsleep_.push_back(bucket);
        else freeRooms_.push_back(bucket.room);
    }
    for (const auto& bucket : stillAsleep_) buckets_.push(bucket);
}

} // namespace sr
