#pragma once
// Frame times of a fixed window: every iteration builds its engine afresh,
// runs the same warm-up frames untimed, then times each frame of the window,
// so every N is measured over the same frames of its run. The iteration time
// is the window's; the counters are the mean frame and the p50, p99 and worst
// frame of a window (medians over the iterations), in microseconds, and the
// mean frame per item (zombie, behaviour, sequence) in nanoseconds.
#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace sr {

inline constexpr int kWindowFrames = 600;

struct FrameWindow {
    int warmupFrames = 0;
    int frames = kWindowFrames;
};

// Heap bytes in use by this process now.
long heapInUse();

// build fills a fresh engine; items is what the per-item figure divides by.
// Adds "KB_per_item", the heap grown by building and warming up, per item.
void timeFrameWindows(benchmark::State& state, long items, const std::function<void(Engine&)>& build,
                      FrameWindow window);

} // namespace sr
