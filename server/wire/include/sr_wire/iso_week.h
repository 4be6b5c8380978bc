// ISO 8601 weeks in UTC, as both sides name them ("2027-W01"): weeks start
// on Monday and belong to the year of their Thursday. The server keeps weekly
// boards under these names; the game seeds its weekly challenge with them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sr_wire {

struct IsoWeek {
    int year = 0;
    int week = 0; // 1..52 or 53
    bool operator==(const IsoWeek&) const = default;
};

// 52 or 53.
int isoWeeksIn(int year);
IsoWeek isoWeekOfUnixSeconds(int64_t seconds);
// "YYYY-Www" with a week the year has (years 1..9999); none otherwise.
std::optional<IsoWeek> parseIsoWeek(std::string_view text);
std::string formatIsoWeek(const IsoWeek& week);
// Monday 00:00 UTC of the week, Unix seconds.
int64_t isoWeekStart(const IsoWeek& week);

} // namespace sr_wire
