/*
 * Works out which levels to play, runs them one after another through a single Marksman on a
 * booted engine, and turns the results into printed lines and an exit status. A challenge week
 * fixes the date before the boot, so the menu already loads under it.
 */
#include "frontend/autoplay/autoplay_run.h"

#include <vector>

#include "frontend/autoplay/level_report.h"
#include "frontend/autoplay/marksman.h"
#include "platform/replay/replay.h"
#include "scenes/level_content.h"
#include "platform/core/wall_date.h"
#include "sr_wire/iso_week.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"

namespace sr {

namespace {

// A challenge week overrides the other two options, and campaign overrides level; a level of 0 or
// below becomes 1.
std::vector<int> levelsToPlay(const AutoplayOptions& options) {
    if (!options.challengeWeek.empty()) return {kChallengeLevel};
    if (!options.campaign) return {options.level > 0 ? options.level : 1};
    std::vector<int> levels;
    for (int n = 1; n <= kLevelCount; ++n) levels.push_back(n);
    return levels;
}

} // namespace

bool bootToMainMenu(Engine& engine) {
    constexpr int kBootFrames = 600;
    loadAsInput(engine, 0);
    for (int frame = 0; frame < kBootFrames; ++frame) {
        engine.step();
        if (engine.activeSceneName() == scenes::MainMenu) return true;
    }
    engine.log().error("MainMenu was not reached within " + std::to_string(kBootFrames) + " frames");
    return false;
}

int runAutoplay(Engine& engine, const AutoplayOptions& options, const Console& console) {
    if (const auto week = sr_wire::parseIsoWeek(options.challengeWeek))
        engine.service<WallDate>().fix(sr_wire::isoWeekStart(*week) + kThursdayNoon);
    if (!bootToMainMenu(engine)) return 1;
    Marksman marksman(engine);
    bool allCompleted = true;
    std::vector<LevelReportRow> rows;
    for (int level : levelsToPlay(options)) {
        if (options.report) rows.push_back(reportLevel(marksman, level));
        // The report has already played the level with shooting on, so that result is reused
        // instead of playing a fourth time.
        const auto result = options.report ? rows.back().played : marksman.play(level);
        console.out << summaryLine(result) << std::endl;
        // A failed level lowers the exit status but does not stop the levels after it.
        allCompleted = allCompleted && result.completed;
    }
    if (options.report) console.out << reportTable(rows) << std::flush;
    return allCompleted ? 0 : 1;
}

} // namespace sr
