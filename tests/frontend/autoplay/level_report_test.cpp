// The difficulty curve the level report shows, held as properties of the
// authored levels: every level is lost to a catch when nobody shoots and lost
// when only the watched zombie is shot, every level is won by the marksman
// shooting through the fire control, and the countdown margins shrink from
// level 1 to 10 with at most one planned dip.
#include <gtest/gtest.h>

#include "booted_game.h"
#include "frontend/autoplay/autoplay_run.h"
#include "frontend/autoplay/level_report.h"
#include "scenes/game.h"
#include "scenes/level_content.h"

namespace sr {
namespace {

// Twenty plays are the costly part, so one test holds every property.
class LevelCurve : public ::testing::Test {
protected:
    void SetUp() override {
        engine = test::bootedGame(capture);
        Marksman marksman(*engine);
        for (int level = 1; level <= kLevelCount; ++level) rows.push_back(reportLevel(marksman, level));
        table = reportTable(rows);
    }

    void everyLevelIsLostToACatchBeforeItsCountdownEndsWhenNobodyShoots() {
        for (const auto& r : rows) {
            SCOPED_TRACE("level " + std::to_string(r.level));
            EXPECT_FALSE(r.idle.completed);
            EXPECT_EQ(r.idle.shots, 0);
            ASSERT_TRUE(r.idle.firstCatch) << table;
            EXPECT_LT(*r.idle.firstCatch, r.countdown) << table;
        }
    }

    // The watched zombie is the only one that can catch her, but the others
    // hide the fire control when they reach her: shooting it alone wins nothing.
    void shootingOnlyTheWatchedZombieIsNoFreeWin() {
        for (const auto& r : rows) EXPECT_FALSE(r.watchedOnly.completed) << "level " << r.level << "\n" << table;
    }

    // Won through the gate: the rifle cannot fire while the control is
    // hidden, so no kill can come after a zombie reached the civilian.
    void theMarksmanWinsEveryLevelThroughTheFireControl() {
        for (const auto& r : rows) {
            SCOPED_TRACE("level " + std::to_string(r.level));
            EXPECT_TRUE(r.played.completed) << table;
            EXPECT_FALSE(r.played.firstCatch);
            EXPECT_EQ(r.played.killTimes.size(), static_cast<std::size_t>(r.played.zombiesKilled));
            EXPECT_GE(r.played.shots, r.played.zombiesKilled);
        }
        // No stuck level and no configuration error on the way (the backend,
        // offline here, has errors of its own).
        for (const auto& e : capture->entries()) {
            const bool ours = e.message.find("marksman") != std::string::npos ||
                              e.message.find("(object \"") != std::string::npos;
            EXPECT_FALSE(e.level == LogLevel::Error && ours) << formatEntry(e);
        }
    }

    void marginsShrinkFromTheFirstLevelToTheLastWithAtMostOneDip() {
        int rises = 0;
        for (std::size_t n = 1; n < rows.size(); ++n) {
            const auto before = rows[n - 1].margin(), now = rows[n].margin();
            ASSERT_TRUE(before && now) << table;
            rises += *now > *before;
        }
        EXPECT_LE(rises, 1) << table;
        EXPECT_GT(*rows.front().margin(), 3 * *rows.back().margin()) << table;
    }

    // The slow-motion camera comes on 0.25 s after the bullet leaves.
    void theLastHeadShotsBulletFliesLongEnoughForItsCamera() {
        int flights = 0;
        for (const auto& r : rows)
            if (r.played.bulletFlight) {
                ++flights;
                EXPECT_GT(*r.played.bulletFlight, 0.25) << "level " << r.level;
            }
        EXPECT_GT(flights, 0) << table;
    }

    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::unique_ptr<Engine> engine;
    std::vector<LevelReportRow> rows;
    std::string table;
};

TEST_F(LevelCurve, TheReportShowsTheCurveTheLevelsWereDesignedFor) {
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kLevelCount));
    everyLevelIsLostToACatchBeforeItsCountdownEndsWhenNobodyShoots();
    shootingOnlyTheWatchedZombieIsNoFreeWin();
    theMarksmanWinsEveryLevelThroughTheFireControl();
    marginsShrinkFromTheFirstLevelToTheLastWithAtMostOneDip();
    theLastHeadShotsBulletFliesLongEnoughForItsCamera();
}

} // namespace
} // namespace sr
