#pragma once
// The level report: the difficulty curve as a designer reads it. Each level
// is played three times by the marksman: holding fire (when is the civilian
// first caught?), shooting only the zombie she watches (is that a free win?),
// and shooting through the fire control (how many shots, when each zombie
// fell, and how much of the countdown was left).
#include <optional>
#include <string>
#include <vector>

#include "frontend/autoplay/marksman.h"

namespace sr {

struct LevelReportRow {
    int level = 0;
    double countdown = 0; // the level's time, seconds
    LevelResult idle;     // nobody shooting
    LevelResult watchedOnly;
    LevelResult played;   // the marksman shooting

    // Countdown seconds left at the last kill; none when the level was lost.
    std::optional<double> margin() const;
};

LevelReportRow reportLevel(Marksman& marksman, int level);
// Seconds as the report prints them, to a tenth.
std::string seconds(double value);
// One line per level under a header, the columns the closing notes quote.
std::string reportTable(const std::vector<LevelReportRow>& rows);

} // namespace sr
