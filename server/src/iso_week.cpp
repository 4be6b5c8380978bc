#include "iso_week.h"

#include <chrono>
#include <cstdio>

namespace sr_server {

std::string isoWeekOf(int64_t unixMicros)
{
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_time<microseconds>(microseconds(unixMicros)));
    const sys_days thursday = day + days(4 - static_cast<int>(weekday(day).iso_encoding()));
    const year isoYear = year_month_day(thursday).year();
    const int week = (thursday - sys_days(isoYear / January / 1)).count() / 7 + 1;
    char text[24]; // room for any year the clock can hold
    std::snprintf(text, sizeof text, "%d-W%02d", static_cast<int>(isoYear), week);
    return text;
}

} // namespace sr_server
