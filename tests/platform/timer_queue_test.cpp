#include <gtest/gtest.h>

#include "platform/time/timer_queue.h"

namespace sr {
namespace {

// Each sleeper is named by its slot; generation and token are unused here.
Sleeper named(std::uint32_t name, long frame) { return {name, 0, 0, frame}; }

std::vector<std::uint32_t> wake(TimerQueue& queue, double now, long frame) {
    std::vector<Sleeper> due;
    queue.takeDue(now, frame, due);
    std::vector<std::uint32_t> names;
    for (const auto& s : due) names.push_back(s.slot);
    return names;
}

TEST(TimerQueue, WakesEarliestFirstAndEqualTimesInTheOrderTheyFellAsleep) {
    TimerQueue queue;
    // Interleaved waits, as a crowd's machines and groans fall asleep.
    for (std::uint32_t n = 0; n < 6; ++n) queue.push(n % 2 ? 3.0 : 0.2, named(n, 1));
    queue.push(0.1, named(10, 1));
    queue.push(0.2, named(11, 1));
    for (std::uint32_t n = 20; n < 26; ++n) queue.push(0.3 + n, named(n, 1)); // more times than buckets joined
    queue.push(0.2, named(12, 1));

    EXPECT_EQ(wake(queue, 0.05, 2), std::vector<std::uint32_t>{});
    EXPECT_EQ(wake(queue, 0.2 - 1e-7, 2), (std::vector<std::uint32_t>{10, 0, 2, 4, 11, 12})) << "within the tolerance";
    EXPECT_EQ(wake(queue, 0.2, 3), std::vector<std::uint32_t>{});
    EXPECT_EQ(wake(queue, 3.0, 4), (std::vector<std::uint32_t>{1, 3, 5}));
    queue.push(3.0, named(30, 4)); // a bucket emptied meanwhile is not joined
    EXPECT_EQ(wake(queue, 100, 5), (std::vector<std::uint32_t>{30, 20, 21, 22, 23, 24, 25}));
}

TEST(TimerQueue, ASleeperDueInTheFrameItFellAsleepWakesInTheNextInItsPlace) {
    TimerQueue queue;
    queue.push(1.0, named(1, 7));
    queue.push(1.0, named(2, 8)); // fell asleep in the frame that takes the due ones
    queue.push(1.0, named(3, 7));
    EXPECT_EQ(wake(queue, 1.0, 8), (std::vector<std::uint32_t>{1, 3}));
    queue.push(1.0, named(4, 8));
    EXPECT_EQ(wake(queue, 1.0, 9), (std::vector<std::uint32_t>{2, 4}));
}

} // namespace
} // namespace sr
