#include "platform/time/delayed_calls.h"

#include <exception>

#include "platform/time/clock.h"

namespace sr {

void DelayedCalls::after(double wakeTime, std::weak_ptr<Entity> owner, std::function<void()> call) {
    const bool owned = !owner.expired();
    queue_.push({wakeTime, order_++, std::move(owner), owned, std::move(call)});
}

void DelayedCalls::runDue(double now, const std::function<void(const std::string&)>& report) {
    std::vector<Entry> due;
    while (!queue_.empty() && queue_.top().wake <= now + kTimeEpsilon) {
        due.push_back(queue_.top());
        queue_.pop();
    }
    for (auto& entry : due) {
        if (entry.owned) {
            auto owner = entry.owner.lock();
            if (!owner || owner->isDestroyed()) continue;
        }
        try {
            entry.call();
        } catch (const std::exception& e) {
            report(e.what());
        }
    }
}

} // namespace sr
