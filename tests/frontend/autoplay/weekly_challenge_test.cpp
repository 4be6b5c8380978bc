// Every week of 2027 offers a challenge level that holds the level report's
// measures, checked here on the marksman's rows themselves. The weeks run in
// four quarters, each its own test, so ctest plays them side by side.
#include <gtest/gtest.h>

#include "booted_game.h"
#include "frontend/autoplay/challenge_check.h"
#include "scenes/challenge_level.h"
#include "sr_wire/iso_week.h"

namespace sr {
namespace {

class WeeklyChallenge2027 : public ::testing::TestWithParam<int> {
protected:
    std::shared_ptr<CaptureSink> capture = std::make_shared<CaptureSink>();
    std::unique_ptr<Engine> engine = test::bootedGame(capture);
};

TEST_P(WeeklyChallenge2027, EveryWeekOffersALevelLostUnshotLostToTheWatchedOnlyAndWonInsideTheBand) {
    const int quarter = GetParam();
    for (int n = quarter * 13 + 1; n <= quarter * 13 + 13; ++n) {
        const std::string week = sr_wire::formatIsoWeek({2027, n});
        SCOPED_TRACE(week);
        const auto choice = chooseChallenge(*engine, week);
        ASSERT_TRUE(choice.offered()) << challengeText(choice, false);
        const auto& offered = choice.trials.back();
        const auto& r = offered.row;
        const std::string table = reportTable({r});
        EXPECT_FALSE(r.idle.completed) << table;
        ASSERT_TRUE(r.idle.firstCatch) << table;
        EXPECT_LT(*r.idle.firstCatch, r.countdown) << table;
        EXPECT_FALSE(r.watchedOnly.completed) << table;
        EXPECT_TRUE(r.played.completed) << table;
        ASSERT_TRUE(r.margin()) << table;
        EXPECT_GE(*r.margin(), kLeastChallengeMargin) << table;
        EXPECT_LE(*r.margin(), kMostChallengeMargin) << table;
        // What the hash names is what was played.
        EXPECT_EQ(offered.levelHash, levelHash(generateChallengeLevel(week, offered.candidate)));
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, WeeklyChallenge2027, ::testing::Range(0, 4));

// A candidate that breaks a measure is refused with the measure it broke.
TEST(ChallengeRefusal, NamesTheFirstMeasureACandidateBreaks) {
    LevelReportRow good;
    good.countdown = 30;
    good.idle.firstCatch = 10;
    good.played.completed = true;
    good.played.killTimes = {2, 12};
    const auto with = [&](auto change) {
        LevelReportRow row = good;
        change(row);
        return row;
    };
    const struct {
        LevelReportRow row;
        std::optional<std::string> refusal;
    } cases[] = {
        {good, std::nullopt},
        {with([](auto& r) { r.idle.firstCatch.reset(); }), "nobody shooting does not lose it to a catch"},
        {with([](auto& r) { r.idle.completed = true; }), "nobody shooting does not lose it to a catch"},
        {with([](auto& r) { r.idle.firstCatch = 30; }), "nobody shooting is caught only after the countdown"},
        {with([](auto& r) { r.watchedOnly.completed = true; }), "shooting only the watched zombie wins it"},
        {with([](auto& r) { r.played.completed = false; }), "the marksman loses it"},
        {with([](auto& r) { r.played.killTimes = {2, 25.5}; }), "the marksman's margin 4.5 s lies outside 5.0 to 25.0 s"},
        {with([](auto& r) { r.played.killTimes = {2, 4}; }), "the marksman's margin 26.0 s lies outside 5.0 to 25.0 s"},
        {with([](auto& r) { r.played.killTimes = {2, 25}; }), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(challengeRefusal(c.row), c.refusal) << reportTable({c.row});
}

} // namespace
} // namespace sr
