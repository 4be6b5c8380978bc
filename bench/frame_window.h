#pragma once
// Frame times of a fixed window: every iteration builds its run afresh, runs
// the same warm-up frames untimed, then times each frame of the window, so
// every N is measured over the same frames of its run. Each frame is timed
// twice: by the wall clock, and by the thread's own CPU time, which a loaded
// machine's preemptions leave out. The iteration time is the window's wall
// time. Counters, per frame kind K (wall, cpu):
//   K_ns_per_ITEM   the mean frame per item (zombie, behaviour, sequence)
//   p50_K_ms, p99_K_ms   medians over the iterations of each window's figure
//   worst_K_ms      the worst frame of all iterations
//   window_worst_K_ms   the median of the windows' worst frames
// and heap_KB_per_ITEM, glibc's heap counter grown by building and warming
// up (blocks in their own memory maps left out: scripts/horde-memory reads
// the resident size instead).
#include <functional>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace sr {

inline constexpr int kWindowFrames = 600;

struct FrameWindow {
    int warmupFrames = 0;
    int frames = kWindowFrames;
    std::string item = "item"; // names the per-item counters
};

// Heap bytes in use by this process now.
long heapInUse();
// This thread's CPU time so far, and the wall clock, in seconds.
double threadSeconds();
double wallSeconds();

// What a window times: one frame per step().
class FrameRun {
public:
    virtual ~FrameRun() = default;
    virtual void step() = 0;
};

void timeFrameWindows(benchmark::State& state, long items, const std::function<std::unique_ptr<FrameRun>()>& start,
                      const FrameWindow& window);

// build fills a fresh engine.
void timeFrameWindows(benchmark::State& state, long items, const std::function<void(Engine&)>& build,
                      const FrameWindow& window);

} // namespace sr
