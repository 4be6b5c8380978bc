/*
 * Converts between Unix seconds, ISO 8601 weeks and their YYYY-Www text. Both directions count
 * from firstMonday, so weeks are plain seven-day steps from it, and all arithmetic is on UTC days.
 */
#include "sr_wire/iso_week.h"

#include <chrono>
#include <cstdio>

namespace sr_wire {

namespace {

using namespace std::chrono;

// The ISO year of a week is the calendar year of its Thursday; a Monday moves 3 days on, a Sunday
// 3 back.
sys_days thursdayOf(sys_days day) { return day + days(4 - static_cast<int>(weekday(day).iso_encoding())); }

// Monday of week 1: the week holding 4 January.
sys_days firstMonday(int isoYear)
{
    const sys_days fourth = year(isoYear) / January / 4;
    return fourth - days(static_cast<int>(weekday(fourth).iso_encoding()) - 1);
}

} // namespace

int isoWeeksIn(int isoYear)
{
    return static_cast<int>((firstMonday(isoYear + 1) - firstMonday(isoYear)).count() / 7);
}

IsoWeek isoWeekOfUnixSeconds(int64_t seconds)
{
    // floor, not a truncating cast, so that second -1 falls on 31 December 1969.
    const sys_days day = floor<days>(sys_seconds(std::chrono::seconds(seconds)));
    // Friday 1 January 2021 belongs to 2020 by its Thursday; it lies 368 days after 30 December
    // 2019, so 368 / 7 + 1 gives week 53.
    const int isoYear = static_cast<int>(year_month_day(thursdayOf(day)).year());
    return {isoYear, static_cast<int>((day - firstMonday(isoYear)).count() / 7) + 1};
}

std::optional<IsoWeek> parseIsoWeek(std::string_view text)
{
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    if (text.size() != 8 || text[4] != '-' || text[5] != 'W') return std::nullopt;
    const IsoWeek week{digits(0, 4), digits(6, 2)};
    // A non-digit made digits return -1, which fails here, as does year 0000.
    if (week.year < 1 || week.week < 1 || week.week > isoWeeksIn(week.year)) return std::nullopt;
    return week;
}

std::string formatIsoWeek(const IsoWeek& week)
{
    char text[24]; // room for any year the clock can hold
    std::snprintf(text, sizeof text, "%d-W%02d", week.year, week.week);
    return text;
}

int64_t isoWeekStart(const IsoWeek& week)
{
    const sys_days monday = firstMonday(week.year) + days(7 * (week.week - 1));
    return duration_cast<std::chrono::seconds>(monday.time_since_epoch()).count();
}

} // namespace sr_wire
