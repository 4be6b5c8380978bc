/*
 * Reads the system's CPU clocks and splits the drawing thread's time into stages by the difference
 * between successive readings.
 */
#include "platform/window/frame_stages.h"

#include <ctime>
#include <numeric>

namespace sr {

namespace {
double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
} // namespace

double threadCpuSeconds() { return seconds(CLOCK_THREAD_CPUTIME_ID); }
double processCpuSeconds() { return seconds(CLOCK_PROCESS_CPUTIME_ID); }

double FrameStageTimes::total() const { return std::accumulate(seconds.begin(), seconds.end(), 0.0); }

void StageClock::charge(FrameStage stage) {
    const double now = threadCpuSeconds();
    // Added, not assigned: a stage charged twice in a frame keeps the sum.
    into_[stage] += now - last_;
    last_ = now;
}

} // namespace sr
