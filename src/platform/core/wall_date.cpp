/*
 * Answers with the fixed time when one was set, else reads the system clock.
 */
#include "platform/core/wall_date.h"

#include <chrono>

namespace sr {

std::int64_t WallDate::unixSeconds() const {
    if (fixed_) return *fixed_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

} // namespace sr
