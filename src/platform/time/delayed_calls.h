#pragma once
// Calls that run once after a delay in scaled seconds (removals, named calls).
// A call whose owner is gone by then is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/entity.h"

namespace sr {

class DelayedCalls {
public:
    void after(double wakeTime, std::weak_ptr<Entity> owner, std::function<void()> call);
    // Runs every call due by now, in wake order; calls added meanwhile wait for
    // the next run. A call that throws is reported and the others still run.
    void runDue(double now, const std::function<void(const std::string&)>& report);
    std::size_t pending() const { return queue_.size(); }

private:
    struct Entry {
        double wake;
        std::uint64_t order;
        std::weak_ptr<Entity> owner;
        bool owned;
        std::function<void()> call;
        bool operator>(const Entry& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::uint64_t order_ = 0;
};

} // namespace sr
