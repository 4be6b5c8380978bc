/*
 * Checks conversion between Unix seconds, ISO weeks and their text form, where a week belongs to
 * the year that holds its Thursday. One test goes from seconds to text around year ends and the
 * epoch. The other goes from text to week to Monday's second and back, so parser, formatter and
 * arithmetic check one another.
 */
#include <gtest/gtest.h>

#include "sr_wire/iso_week.h"

namespace sr_wire {
namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t k2027Jan1 = 1798761600; // a Friday

TEST(IsoWeek, DaysFallInTheWeekOfTheirThursday)
{
    const struct {
        int64_t at;
        const char* week;
    } cases[] = {
        {k2027Jan1, "2026-W53"},                   // Friday 1 January belongs to 2026's last week
        {k2027Jan1 + 2 * kDay + kDay - 1, "2026-W53"}, // Sunday 23:59:59
        {k2027Jan1 + 3 * kDay, "2027-W01"},        // Monday 4 January
        {k2027Jan1 + 363 * kDay, "2027-W52"},      // Thursday 30 December
        {k2027Jan1 + 366 * kDay, "2027-W52"},      // Sunday 2 January 2028
        {k2027Jan1 + 367 * kDay, "2028-W01"},
        {0, "1970-W01"},                           // Thursday 1 January 1970
        {-1, "1970-W01"},
        {-4 * kDay, "1969-W52"},                   // Sunday 28 December 1969
    };
    for (const auto& c : cases) EXPECT_EQ(formatIsoWeek(isoWeekOfUnixSeconds(c.at)), c.week) << c.at;
}

TEST(IsoWeek, OnlyWeeksThatExistParseAndEachStartsOnItsMonday)
{
    EXPECT_EQ(isoWeeksIn(2026), 53);
    EXPECT_EQ(isoWeeksIn(2027), 52);
    // The first entry is well formed and fails only because 2027 has 52 weeks; the others break
    // the range or the exact spelling.
    for (const char* bad : {"2027-W53", "2027-W00", "2027-W54", "abc", "2027-W1", "2027W01", "2027-w01", "0000-W01",
                            "2027-W01 ", "-027-W01", ""})
        EXPECT_FALSE(parseIsoWeek(bad)) << bad;
    for (const char* good : {"2026-W53", "2027-W01", "2027-W52", "9999-W52"}) {
        const auto week = parseIsoWeek(good);
        ASSERT_TRUE(week) << good;
        EXPECT_EQ(formatIsoWeek(*week), good);
        const int64_t monday = isoWeekStart(*week);
        EXPECT_EQ(isoWeekOfUnixSeconds(monday), *week) << good;
        // With the next check this pins both edges: Monday 00:00:00 is in, the second before it is
        // out.
        EXPECT_NE(isoWeekOfUnixSeconds(monday - 1), *week) << good;
        EXPECT_EQ(isoWeekOfUnixSeconds(monday + 7 * kDay - 1), *week) << good;
    }
    EXPECT_EQ(isoWeekStart({2027, 1}), k2027Jan1 + 3 * kDay);
}

} // namespace
} // namespace sr_wire
