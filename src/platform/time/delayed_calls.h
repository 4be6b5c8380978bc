#pragma once
// Calls that run once after a delay in scaled seconds (timed removals, named
// calls). A call belongs to an owner, or to nobody; the owner's teardown
// cancels all of its calls at once, so no call checks whether its owner
// still lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace sr {

class DelayedCalls {
public:
    // The most calls one run makes: a chain of calls that keeps adding more
    // cannot stall a frame. The rest wait for the next run.
    static constexpr std::size_t kMaxPerRun = 10000;

    void after(double wakeTime, const void* owner, std::function<void()> call);
    void cancelOwnedBy(const void* owner);
    // Runs the calls due by now, in wake order, up to kMaxPerRun; calls added
    // meanwhile wait for the next run. A call that throws is reported and the
    // others still run. True when due calls were left for the next run.
    bool runDue(double now, const std::function<void(const std::string&)>& report);
    std::size_t pending() const { return queue_.size(); }

private:
    struct Entry {
        double wake;
        std::uint64_t order;
        std::shared_ptr<const bool> live; // empty: nobody's call, never cancelled
        std::function<void()> call;
        bool operator>(const Entry& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue_;
    std::unordered_map<const void*, std::shared_ptr<bool>> owners_;
    std::uint64_t order_ = 0;
};

} // namespace sr
