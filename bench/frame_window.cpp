/*
 * Runs a simulation for a fixed number of frames per benchmark iteration and turns the frame times
 * into counters. Each iteration starts a new run, warms it up, then fills one slot per frame in a
 * wall-clock and a CPU record. Closing a window sorts those slots, so its figures are taken then,
 * and the reports come after the last iteration. An engine scene goes through the same loop,
 * wrapped as a run.
 */
#include "frame_window.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <vector>

#include "platform/memory/pool.h"

namespace sr {

namespace {

// Takes its own copy to sort, so the caller's order stays. Needs at least one value; an even count
// gives the mean of the middle two.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which the given share of the sorted frames fall.
double percentile(const std::vector<double>& sorted, double share) {
    // Rounds to the nearest rank: with 600 frames, 0.99 gives 593.51, so index 593.
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

// One clock's frames over all windows.
struct FrameFigures {
    // Reused by every window: each slot is overwritten before endWindow sorts them.
    std::vector<double> frames;
    std::vector<double> p50, p99, worst;
    double total = 0;

    explicit FrameFigures(int count) : frames(static_cast<std::size_t>(count)) {}

    double endWindow() {
        double sum = 0;
        for (double s : frames) sum += s;
        total += sum;
        std::sort(frames.begin(), frames.end());
        p50.push_back(percentile(frames, 0.50));
        p99.push_back(percentile(frames, 0.99));
        worst.push_back(frames.back());
        return sum;
    }

    void report(benchmark::State& state, const std::string& clock, const std::string& item, double items) const {
        const double frameCount = static_cast<double>(state.iterations()) * static_cast<double>(frames.size());
        // A total of 3.6 s over 1800 frames is 2 ms a frame, or 2000 ns per item with 1000 items.
        state.counters[clock + "_ns_per_" + item] = total / frameCount * 1e9 / items;
        state.counters["p50_" + clock + "_ms"] = median(p50) * 1e3;
        state.counters["p99_" + clock + "_ms"] = median(p99) * 1e3;
        state.counters["worst_" + clock + "_ms"] = *std::max_element(worst.begin(), worst.end()) * 1e3;
        state.counters["window_worst_" + clock + "_ms"] = median(worst) * 1e3;
    }
};

class EngineRun : public FrameRun {
public:
    explicit EngineRun(const std::function<void(Engine&)>& build) : engine_(std::make_unique<Engine>()) {
        build(*engine_);
    }
    void step() override { engine_->step(); }

private:
    std::unique_ptr<Engine> engine_;
};

} // namespace

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double wallSeconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

long heapInUse() {
    // Swaps the pool's reserved bytes for those in use; signed, since the difference can be
    // negative.
    const auto pooled = static_cast<long>(BlockPool::bytesInUse()) - static_cast<long>(BlockPool::bytesReserved());
    return static_cast<long>(mallinfo2().uordblks) + pooled;
}

void timeFrameWindows(benchmark::State& state, long items, const std::function<std::unique_ptr<FrameRun>()>& start,
                      const FrameWindow& window) {
    FrameFigures wall(window.frames), cpu(window.frames);
    long bytes = -1;
    for (auto _ : state) {
        const long before = heapInUse();
        auto run = start();
        for (int i = 0; i < window.warmupFrames; ++i) run->step();
        // Measured after warm-up and kept from the first iteration; -1 means not yet taken.
        if (bytes < 0) bytes = heapInUse() - before;
        for (std::size_t i = 0; i < wall.frames.size(); ++i) {
            // The wall clock is read first here and last below, so its span encloses the CPU
            // reading.
            const double wallStart = wallSeconds(), cpuStart = threadSeconds();
            run->step();
            cpu.frames[i] = threadSeconds() - cpuStart;
            wall.frames[i] = wallSeconds() - wallStart;
        }
        state.SetIterationTime(wall.endWindow());
        cpu.endWindow();
        run.reset();
    }
    const auto n = static_cast<double>(items);
    wall.report(state, "wall", window.item, n);
    cpu.report(state, "cpu", window.item, n);
    state.counters["heap_KB_per_" + window.item] = static_cast<double>(bytes) / 1024.0 / n;
}

void timeFrameWindows(benchmark::State& state, long items, const std::function<void(Engine&)>& build,
                      const FrameWindow& window) {
    // The lambda takes no argument, so this call picks the overload above, not itself.
    timeFrameWindows(state, items, [&] { return std::unique_ptr<FrameRun>(std::make_unique<EngineRun>(build)); },
                     window);
}

} // namespace sr
