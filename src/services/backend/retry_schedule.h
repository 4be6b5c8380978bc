#pragma once
// When to try the server again after a failure: each wait doubles, from the
// first up to the longest, and is drawn at random from the upper half of its
// span, so players who lost the server together do not all return in the same
// second. A wait is never shorter than the server's Retry-After. The random
// draws come from a seed, so a run repeats exactly.
#include <random>

namespace sr {

class RetrySchedule {
public:
    RetrySchedule(double firstSeconds, double maxSeconds, unsigned seed);
    // The wait before the next attempt.
    double next(double retryAfterSeconds = 0.0);
    // The server answered: the next failure waits the first span again.
    void reset() { failures_ = 0; }

private:
    double first_;
    double max_;
    int failures_ = 0;
    std::mt19937 random_;
};

} // namespace sr
