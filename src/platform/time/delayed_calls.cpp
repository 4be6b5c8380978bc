/*
 * Queues calls by wake time and runs them once due. An owner's queued calls share one flag, so
 * cancelling clears the flag instead of searching the queue; cancelled entries stay in it, and in
 * pending(), until their wake time.
 */
#include "platform/time/delayed_calls.h"

#include <exception>

#include "platform/time/clock.h"

namespace sr {

void DelayedCalls::after(double wakeTime, const void* owner, std::function<void()> call) {
    std::shared_ptr<const bool> live;
    if (owner) {
        auto& token = owners_[owner];
        if (!token) token = std::make_shared<bool>(true);
        live = token;
    }
    queue_.push({wakeTime, order_++, std::move(live), std::move(call)});
}

void DelayedCalls::cancelOwnedBy(const void* owner) {
    const auto it = owners_.find(owner);
    if (it == owners_.end()) return;
    *it->second = false;
    // Forgetting the flag gives later calls under the same owner address a fresh one.
    owners_.erase(it);
}

bool DelayedCalls::runDue(double now, const std::function<void(const std::string&)>& report) {
    std::vector<Entry> due;
    while (!queue_.empty() && queue_.top().wake <= now + kTimeEpsilon && due.size() < kMaxPerRun) {
        due.push_back(queue_.top());
        queue_.pop();
    }
    const bool capped = due.size() == kMaxPerRun && !queue_.empty() && queue_.top().wake <= now + kTimeEpsilon;
    for (auto& entry : due) {
        // Read just before the call, as an earlier call of this run may have cancelled it.
        if (entry.live && !*entry.live) continue; // its owner went first
        try {
            entry.call();
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
    return capped;
}

} // namespace sr
