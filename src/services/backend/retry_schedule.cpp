#include "services/backend/retry_schedule.h"

#include <algorithm>
#include <cmath>

namespace sr {

RetrySchedule::RetrySchedule(double firstSeconds, double maxSeconds, unsigned seed)
    : first_(firstSeconds), max_(std::max(firstSeconds, maxSeconds)), random_(seed) {}

double RetrySchedule::next(double retryAfterSeconds) {
    // With a first wait of 2 and a longest of 60, the third failure in a row spans 8 and waits
    // from 4 to just under 8.
    const double span = std::min(max_, first_ * std::ldexp(1.0, std::min(failures_, 30)));
    ++failures_;
    const double unit = static_cast<double>(random_()) / 4294967296.0;
    return std::max(retryAfterSeconds, span * (0.5 + 0.5 * unit));
}

} // namespace sr
