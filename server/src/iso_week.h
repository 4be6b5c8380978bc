// The ISO 8601 week a moment falls in, in UTC: weeks start on Monday and
// belong to the year of their Thursday ("2026-W53" runs to Sunday 3 January 2027).
#pragma once

#include <cstdint>
#include <string>

namespace sr_server {

std::string isoWeekOf(int64_t unixMicros);

} // namespace sr_server
