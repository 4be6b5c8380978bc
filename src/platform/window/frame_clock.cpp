/*
 * Takes each frame as the time between successive calls of next, any sleep for the frame rate
 * included, and returns at most kMaxFrameTime.
 */
#include "platform/window/frame_clock.h"

#include <algorithm>
#include <thread>

namespace sr {

double FrameClock::next(int framesPerSecond) {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 1.0 / 60.0;
    }
    auto elapsed = std::chrono::duration<double>(now - last_).count();
    if (framesPerSecond > 0) {
        const double frame = 1.0 / framesPerSecond;
        if (elapsed < frame) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frame - elapsed));
            // Measured again because a sleep may last longer than asked.
            elapsed = std::chrono::duration<double>(Clock::now() - last_).count();
        }
    }
    last_ = Clock::now();
    return std::min(elapsed, kMaxFrameTime);
}

} // namespace sr
