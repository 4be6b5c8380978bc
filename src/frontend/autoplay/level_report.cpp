/*
 * Gathers one level's figures from three marksman plays into a row and prints rows as text
 * columns. reportLevel fills the row, margin derives the spare time from the shooting play, and
 * reportTable formats both, with a dash for a value that was not recorded.
 */
#include "frontend/autoplay/level_report.h"

#include <cstdio>

#include "scenes/level_content.h"

namespace sr {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

namespace {

std::string secondsOrDash(const std::optional<double>& value) { return value ? seconds(*value) : "-"; }

std::string killTimes(const LevelResult& result) {
    std::string text;
    for (double t : result.killTimes) {
        if (!text.empty()) text += ' ';
        text += seconds(t);
    }
    return text.empty() ? "-" : text;
}

} // namespace

std::optional<double> LevelReportRow::margin() const {
    // A completed play without a recorded kill has no margin either; back() on an empty list would
    // be undefined.
    if (!played.completed || played.killTimes.empty()) return std::nullopt;
    // Kill times are appended as play goes on, so the last entry is the latest: a countdown of 60
    // with a last kill at 48.5 leaves 11.5.
    return countdown - played.killTimes.back();
}

LevelReportRow reportLevel(Marksman& marksman, int level) {
    LevelReportRow row;
    row.level = level;
    const auto& records = authoredLevels(Engine::current()).levels;
    // Levels count from 1 and records from 0; a level outside the records keeps a countdown of 0.
    if (level >= 1 && static_cast<std::size_t>(level) <= records.size()) row.countdown = records[level - 1].levelTime;
    row.idle = marksman.play(level, Trigger::HoldFire);
    row.watchedOnly = marksman.play(level, Trigger::WatchedOnly);
    row.played = marksman.play(level, Trigger::Shoot);
    return row;
}

std::string reportTable(const std::vector<LevelReportRow>& rows) {
    std::string out = "level | countdown | watched | first catch, nobody shooting | watched shot only | shots | kills | "
                      "kill times | margin | bullet flight\n";
    for (const auto& r : rows) {
        char line[512];
        std::snprintf(line, sizeof line, "%5d | %9s | %7s | %28s | %17s | %5d | %5d | %s | %6s | %s\n", r.level,
                      seconds(r.countdown).c_str(), r.idle.watched.c_str(), secondsOrDash(r.idle.firstCatch).c_str(),
                      r.watchedOnly.completed ? "won" : "lost", r.played.shots, r.played.zombiesKilled, killTimes(r.played).c_str(), secondsOrDash(r.margin()).c_str(),
                      secondsOrDash(r.played.bulletFlight).c_str());
        out += line;
    }
    return out;
}

} // namespace sr
