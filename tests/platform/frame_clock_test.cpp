#include <thread>

#include <gtest/gtest.h>

#include "platform/window/frame_clock.h"

namespace sr::test {

TEST(FrameClock, FirstFrameIsASixtiethAStallIsCappedAndLowPowerHoldsThirtyAFrame) {
    FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.next(), 1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_DOUBLE_EQ(clock.next(), kMaxFrameTime); // the world does not jump a stall's length
    EXPECT_GE(clock.next(30), 1.0 / 30.0 - 1e-4);   // waits out the rest of a 30th
}

} // namespace sr::test
