#pragma once
// The sleeping sequences of one clock, in buckets by wake time. Sequences
// that begin the same wait in the same frame wake at the same time, so a crowd
// that sleeps together fills one bucket and wakes with it, in the order it
// fell asleep, for one heap pop instead of one each. Buckets wake earliest
// first, and in the order they were opened when their times are equal; an
// emptied bucket keeps its room for the next.
#include <cstdint>
#include <queue>
#include <vector>

namespace sr {

struct Sleeper {
    std::uint32_t slot;
    std::uint32_t generation;
    std::uint32_t waitToken;
    long frame; // when it fell asleep
};

class TimerQueue {
public:
    void push(double wake, const Sleeper& sleeper);
    // Appends to due every sleeper due by now that fell asleep before this
    // frame, in wake order; the others stay.
    void takeDue(double now, long frame, std::vector<Sleeper>& due);

private:
    struct Bucket {
        double wake;
        std::uint64_t opened;
        std::uint32_t room; // index into rooms_
        bool operator>(const Bucket& o) const { return wake != o.wake ? wake > o.wake : opened > o.opened; }
    };
    static constexpr std::size_t kRecent = 4; // open buckets a sleeper may join

    std::uint32_t openRoom();

    std::priority_queue<Bucket, std::vector<Bucket>, std::greater<>> buckets_;
    std::vector<std::vector<Sleeper>> rooms_;
    std::vector<std::uint32_t> freeRooms_;
    Bucket recent_[kRecent]; // the latest opened, newest at recentNext_ - 1
    std::size_t recentCount_ = 0, recentNext_ = 0;
    std::uint64_t opened_ = 0;
    std::vector<Bucket> stillAsleep_; // scratch of takeDue
};

} // namespace sr
