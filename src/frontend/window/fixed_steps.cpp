/*
 * Turns elapsed display time into whole simulation steps, carrying the unpaid remainder to the
 * next call.
 */
#include "frontend/window/fixed_steps.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/time/clock.h"

namespace sr {

int FixedSteps::next(int framesPerSecond) {
    for (;;) {
        // The cap limits the catch-up after a long stall; time beyond it is dropped.
        owed_ = std::min(owed_ + clock_.next(framesPerSecond), kMaxFrameTime);
        const int steps = static_cast<int>((owed_ + kTimeEpsilon) / kHeadlessFrameTime);
        if (steps > 0) {
            // The epsilon can grant a step slightly early, which would leave a tiny negative debt.
            owed_ = std::max(0.0, owed_ - steps * kHeadlessFrameTime);
            return steps;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kHeadlessFrameTime - owed_));
    }
}

} // namespace sr
