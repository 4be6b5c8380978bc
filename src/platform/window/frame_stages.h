#pragma once
// Where a drawn frame's time went on the drawing thread, by that thread's own
// CPU clock: a frame the machine preempted costs nothing here, so the window
// benchmarks tell a slow stage from a busy machine.
#include <array>
#include <cstddef>

namespace sr {

enum class FrameStage { Animation, DrawList, Scene, Widgets, Swap, Sound, Count };
inline constexpr std::size_t kFrameStageCount = static_cast<std::size_t>(FrameStage::Count);
inline constexpr std::array<const char *, kFrameStageCount> kFrameStageNames{"animation", "draw-list", "scene",
                                                                             "widgets",   "swap",      "sound"};

// This thread's CPU time so far, and every thread's of the process (the
// rasteriser's and the sound's too), in seconds.
double threadCpuSeconds();
double processCpuSeconds();

struct FrameStageTimes {
    std::array<double, kFrameStageCount> seconds{};
    double &operator[](FrameStage stage) { return seconds[static_cast<std::size_t>(stage)]; }
    double total() const;
};

// Charges the CPU time since the last charge (or since it was made) to a stage.
class StageClock {
public:
    explicit StageClock(FrameStageTimes &into) : into_(into), last_(threadCpuSeconds()) {}
    void charge(FrameStage stage);

private:
    FrameStageTimes &into_;
    double last_;
};

} // namespace sr
