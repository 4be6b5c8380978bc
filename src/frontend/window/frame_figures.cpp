/*
 * Reduces a benchmark's recorded frames to means, percentiles, a one-line summary and
 * tab-separated rows. One selector picks which of a frame's three times is used, so the same
 * statistics serve every clock. Frame times are in milliseconds but stage times are in seconds,
 * hence the factors of 1e3 wherever the two meet.
 */
#include "frontend/window/frame_figures.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace sr {

namespace {
// The summary's wording spells out 1.5x by hand, so change both together.
constexpr double kSlowFrame = 1.5; // times the median

double of(const TimedFrame& f, TimedBy clock) {
    switch (clock) {
    case TimedBy::Wall: return f.wallMs;
    case TimedBy::Thread: return f.threadMs;
    case TimedBy::Process: return f.processMs;
    }
    return 0;
}

// Patterns may use up to three conversions, all for doubles; values the pattern does not use are
// ignored. Text beyond 199 characters is cut off, which is why the summary is put together from
// several calls.
std::string format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}
} // namespace

// Works on a copy, so frames_ keeps the recorded order that writeRows numbers.
std::vector<double> FrameFigures::sorted(TimedBy clock) const {
    std::vector<double> values;
    values.reserve(frames_.size());
    for (const auto& f : frames_) values.push_back(of(f, clock));
    std::sort(values.begin(), values.end());
    return values;
}

double FrameFigures::mean(TimedBy clock) const {
    if (frames_.empty()) return 0;
    double sum = 0;
    for (const auto& f : frames_) sum += of(f, clock);
    return sum / static_cast<double>(frames_.size());
}

double FrameFigures::percentile(TimedBy clock, double share) const {
    if (frames_.empty()) return 0;
    const auto values = sorted(clock);
    // Rounds to the nearest rank instead of interpolating, so the result is a time that really
    // occurred. With 100 frames, p99 is 0.99 * 99 + 0.5 = 98.51, index 98, the second slowest. The
    // clamp below keeps a share above 1 inside the list.
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

std::string FrameFigures::summary() const {
    const auto p = [this](TimedBy clock, double share) { return percentile(clock, share); };
    // The rate comes from the mean frame time, not the median: a mean of 20 ms gives 50 fps.
    std::string line = format("%.1f fps, p50 %.2f ms, p99 %.2f ms", 1e3 / mean(TimedBy::Wall), p(TimedBy::Wall, 0.5),
                              p(TimedBy::Wall, 0.99));
    line += format(", thread CPU p50 %.2f ms, p99 %.2f ms", p(TimedBy::Thread, 0.5), p(TimedBy::Thread, 0.99));
    line += format(", all threads' CPU p50 %.2f ms, p99 %.2f ms, mean %.2f ms", p(TimedBy::Process, 0.5),
                   p(TimedBy::Process, 0.99), mean(TimedBy::Process));
    const auto meanOf = [this](const std::function<double(const TimedFrame&)>& part) {
        double sum = 0;
        for (const auto& f : frames_) sum += part(f);
        return sum / static_cast<double>(frames_.size());
    };
    line += format(", the thread's mean stages: game %.2f", meanOf([](const TimedFrame& f) {
                       // What the named stages do not account for is counted as the game's: 10 ms
                       // of thread time with stages adding up to 0.006 s leaves 4 ms.
                       return f.threadMs - f.stages.total() * 1e3;
                   }));
    for (std::size_t s = 0; s < kFrameStageCount; ++s)
        line += std::string(" ") + kFrameStageNames[s] +
                format(" %.2f", meanOf([s](const TimedFrame& f) { return f.stages.seconds[s] * 1e3; }));
    line += " ms";
    // Each clock is held against its own median: with a wall p50 of 16 ms, a frame is slow above
    // 24 ms. The two CPU counts below take only frames already slow by the wall clock, so neither
    // can exceed the first, but one frame may be in both.
    const double wallSlow = kSlowFrame * p(TimedBy::Wall, 0.5), threadSlow = kSlowFrame * p(TimedBy::Thread, 0.5),
                 processSlow = kSlowFrame * p(TimedBy::Process, 0.5);
    const auto count = [this](const std::function<bool(const TimedFrame&)>& slow) {
        return static_cast<double>(std::count_if(frames_.begin(), frames_.end(), slow));
    };
    line += format(", %.0f slow frames (over 1.5x p50), of them %.0f by the thread's CPU too, %.0f by all threads' CPU",
                   count([&](const TimedFrame& f) { return f.wallMs > wallSlow; }),
                   count([&](const TimedFrame& f) { return f.wallMs > wallSlow && f.threadMs > threadSlow; }),
                   count([&](const TimedFrame& f) { return f.wallMs > wallSlow && f.processMs > processSlow; }));
    return line;
}

// The column order here has to match writeRows: the look, the frame number from 0, the three
// clocks, the game's share, then the stages.
void FrameFigures::writeHeader(std::FILE* out) {
    std::fprintf(out, "look\tframe\twall\tthread\tprocess\tgame");
    for (const char* name : kFrameStageNames) std::fprintf(out, "\t%s", name);
    std::fprintf(out, "\n");
}

void FrameFigures::writeRows(std::FILE* out, const char* look) const {
    for (std::size_t n = 0; n < frames_.size(); ++n) {
        const auto& f = frames_[n];
        std::fprintf(out, "%s\t%zu\t%.3f\t%.3f\t%.3f\t%.3f", look, n, f.wallMs, f.threadMs, f.processMs,
                     f.threadMs - f.stages.total() * 1e3);
        for (double s : f.stages.seconds) std::fprintf(out, "\t%.3f", s * 1e3);
        std::fprintf(out, "\n");
    }
}

std::string rateRatios(const FrameFigures& first, const FrameFigures& second) {
    const auto ratio = [&](TimedBy clock, bool median) {
        const double a = median ? first.percentile(clock, 0.5) : first.mean(clock);
        const double b = median ? second.percentile(clock, 0.5) : second.mean(clock);
        // Frame times are inverse to rates, so the second's time goes on top: 10 ms against 20 ms
        // gives 200%, the first being twice as fast. A first time of 0 yields 0 instead of a
        // division by zero.
        return a > 0 ? 100.0 * b / a : 0.0;
    };
    return format("by the wall clock %.0f%% (fps), %.0f%% (p50); ", ratio(TimedBy::Wall, false),
                  ratio(TimedBy::Wall, true)) +
           format("by all threads' CPU %.0f%% (mean), %.0f%% (p50)", ratio(TimedBy::Process, false),
                  ratio(TimedBy::Process, true));
}

} // namespace sr
