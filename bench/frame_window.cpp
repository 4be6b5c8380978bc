#include "frame_window.h"

#include <algorithm>
#include <chrono>
#include <malloc.h>
#include <vector>

#include "platform/memory/pool.h"

namespace sr {

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value below which the given share of the sorted frames fall.
double percentile(const std::vector<double>& sorted, double share) {
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

} // namespace

long heapInUse() {
    const auto pooled = static_cast<long>(BlockPool::bytesInUse()) - static_cast<long>(BlockPool::bytesReserved());
    return static_cast<long>(mallinfo2().uordblks) + pooled;
}

void timeFrameWindows(benchmark::State& state, long items, const std::function<void(Engine&)>& build,
                      FrameWindow window) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> frames(static_cast<std::size_t>(window.frames));
    std::vector<double> p50, p99, worst;
    double total = 0;
    long bytes = -1;
    for (auto _ : state) {
        const long before = heapInUse();
        auto engine = std::make_unique<Engine>();
        build(*engine);
        for (int i = 0; i < window.warmupFrames; ++i) engine->step();
        if (bytes < 0) bytes = heapInUse() - before;
        for (auto& seconds : frames) {
            const auto start = Clock::now();
            engine->step();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        double sum = 0;
        for (double s : frames) sum += s;
        state.SetIterationTime(sum);
        total += sum;
        std::sort(frames.begin(), frames.end());
        p50.push_back(percentile(frames, 0.50) * 1e6);
        p99.push_back(percentile(frames, 0.99) * 1e6);
        worst.push_back(frames.back() * 1e6);
        engine.reset();
    }
    const double frameCount = static_cast<double>(state.iterations()) * window.frames;
    const double mean = total / frameCount;
    state.counters["mean_us"] = mean * 1e6;
    state.counters["p50_us"] = median(p50);
    state.counters["p99_us"] = median(p99);
    state.counters["max_us"] = median(worst);
    state.counters["ns_per_item"] = mean * 1e9 / static_cast<double>(items);
    state.counters["KB_per_item"] = static_cast<double>(bytes) / 1024.0 / static_cast<double>(items);
}

} // namespace sr
