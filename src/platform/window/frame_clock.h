#pragma once
// The window's real clock: each frame's length as measured, capped so a
// stall (a dragged window, a debugger) does not throw the world forward, and
// optionally held to a frame rate (the low-power setting).
#include <chrono>

namespace sr {

inline constexpr double kMaxFrameTime = 0.1;

class FrameClock {
public:
    // Seconds since the previous call (the first call gives one 60th),
    // waiting first if a cap of framesPerSecond (0: none) asks for it.
    double next(int framesPerSecond = 0);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_{};
    bool started_ = false;
};

} // namespace sr
