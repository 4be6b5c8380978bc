#pragma once
// A window benchmark's timed frames, each by the wall clock, by the drawing
// thread's CPU time (its stages too) and by every thread's: a frame slow by
// the wall clock alone was the machine's, one slow by CPU time too was ours.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/window/frame_stages.h"

namespace sr {

struct TimedFrame {
    double wallMs = 0;
    double threadMs = 0;
    double processMs = 0;
    FrameStageTimes stages; // seconds, of threadMs
};

enum class TimedBy { Wall, Thread, Process };

class FrameFigures {
public:
    void add(const TimedFrame& frame) { frames_.push_back(frame); }
    bool empty() const { return frames_.empty(); }
    std::size_t count() const { return frames_.size(); }
    double mean(TimedBy clock) const;
    double percentile(TimedBy clock, double share) const;
    // One line: the rate, p50 and p99 by each clock, the mean stages and
    // how many slow frames (over 1.5 times the median) each clock saw.
    std::string summary() const;
    // A row a frame, tab-separated, milliseconds, under writeHeader's names.
    static void writeHeader(std::FILE* out);
    void writeRows(std::FILE* out, const char* look) const;

private:
    std::vector<double> sorted(TimedBy clock) const;
    std::vector<TimedFrame> frames_;
};

// How the first's rate compares with the second's, as percentages: by the
// wall clock (frames a second, p50) and by all threads' CPU time (mean, p50).
std::string rateRatios(const FrameFigures& first, const FrameFigures& second);

} // namespace sr
