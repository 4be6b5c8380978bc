#include "iso_week.h"

#include "sr_wire/iso_week.h"

namespace sr_server {

std::string isoWeekOf(int64_t unixMicros)
{
    // Floor division: a moment before 1970 still falls in the week it lies in.
    const int64_t seconds = unixMicros / 1'000'000 - (unixMicros % 1'000'000 < 0 ? 1 : 0);
    return sr_wire::formatIsoWeek(sr_wire::isoWeekOfUnixSeconds(seconds));
}

} // namespace sr_server
