/*
 * Checks the coin balance kept under the preference "score" and the LevelOutcome that feeds it.
 * Coins are added with a ceiling and charged only when the balance covers the price. A kill
 * reported to LevelOutcome lowers the live count, pays coins and raises the total score, while
 * completion and failure go out to subscribers. LevelOutcome also keeps a record of the level,
 * which startLevel() clears.
 */
#include <climits>

#include "engine_fixture.h"
#include "state/coins.h"
#include "state/level_outcome.h"
#include "state/progress.h"

namespace sr {
namespace {

class CoinsTest : public test::EngineTest {
protected:
    // Bound while the fixture is constructed, after the base has made its engine; a test here must
    // not replace the engine.
    PreferenceStore& prefs = engine->prefs();
    int stored() { return prefs.getInt("score"); }
};

TEST_F(CoinsTest, AddingSaturatesAtTheIntMaximum) {
    struct Case {
        int before, amount, after;
    };
    // INT_MAX - 10 plus 50 would overflow an int and must stop at INT_MAX, while INT_MAX - 50 plus
    // 50 reaches it exactly. A negative amount changes nothing: 30 stays 30.
    for (const auto& c : {Case{0, 50, 50}, Case{INT_MAX - 10, 50, INT_MAX}, Case{INT_MAX, 1, INT_MAX},
                          Case{INT_MAX - 50, 50, INT_MAX}, Case{30, -5, 30}}) {
        prefs.setInt("score", c.before);
        coins::add(prefs, c.amount);
        EXPECT_EQ(stored(), c.after) << c.before << " + " << c.amount;
        EXPECT_EQ(coins::balance(prefs), c.after);
    }
}

TEST_F(CoinsTest, ChargingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int before, price;
        bool charged;
        int after;
    };
    // A balance equal to the price is enough, one coin less is not. A negative price is refused,
    // or 10 minus -5 would hand out coins.
    for (const auto& c : {Case{1000, 1000, true, 0}, Case{1500, 1000, true, 500}, Case{999, 1000, false, 999},
                          Case{0, 1, false, 0}, Case{10, -5, false, 10}}) {
        prefs.setInt("score", c.before);
        EXPECT_EQ(coins::charge(prefs, c.price), c.charged) << c.before << " - " << c.price;
        EXPECT_EQ(stored(), c.after) << c.before << " - " << c.price;
    }
}

// Has no behaviour of its own; it gives the subscriptions an owner that can be destroyed.
class Listener : public Behaviour {
    SR_CLASS(Listener)
};

TEST_F(CoinsTest, AKillCountsDownOnceAndPaysFiftyAndReactionsEndWithTheirOwner) {
    auto& outcome = LevelOutcome::of(*engine);
    outcome.liveZombies = 2;
    prefs.setInt("score", INT_MAX - 20);
    outcome.zombieKilled(false);
    EXPECT_EQ(outcome.liveZombies, 1);
    EXPECT_EQ(stored(), INT_MAX);

    auto& owner = engine->createObject("Controller");
    auto& listener = owner.add<Listener>();
    int completed = 0, failed = 0;
    outcome.completed.subscribe(listener, [&] { ++completed; });
    outcome.failed.subscribe(listener, [&] { ++failed; });
    outcome.complete();
    outcome.fail(FailReason::CivilianShot);
    outcome.fail(FailReason::TimeUp);
    EXPECT_EQ(completed, 1); // at once, inside the report
    // Both failures reach the subscriber: LevelOutcome does not filter repeats, so a listener that
    // must act once has to see to that itself.
    EXPECT_EQ(failed, 2);

    engine->destroy(owner);
    // Gives the destruction a frame to finish; after it the report must no longer reach the
    // listener.
    frames(1);
    outcome.complete();
    EXPECT_EQ(completed, 1);
}

// The leaderboard's statistic rises with every kill, and a level failed later keeps it.
TEST_F(CoinsTest, AKillAddsToTheTotalScoreAndSavesItOnThisDevice) {
    auto data = std::make_shared<GameData>();
    engine->addAsset(data);
    auto& outcome = LevelOutcome::of(*engine);
    struct Case {
        int before;
        bool headShot;
        int after;
    };
    // A body kill takes 0 to 10 and a head kill 35 to 55; 5 below the maximum, the 20 for a head
    // stops at kMaxScore.
    for (const auto& c : {Case{0, false, 10}, Case{35, true, 55}, Case{kMaxScore - 5, true, kMaxScore},
                          Case{kMaxScore, false, kMaxScore}}) {
        SCOPED_TRACE(testing::Message() << c.before << (c.headShot ? " head" : " body"));
        data->TotalScores = c.before;
        outcome.liveZombies = 1;
        outcome.zombieKilled(c.headShot);
        EXPECT_EQ(data->TotalScores, c.after);
        EXPECT_EQ(prefs.getString("GameData"), gameDataText(*data));
    }
}

// What the result panel reads: the level's own kills and coins, and the first
// cause of a loss (a catch hides the fire control before the failure lands).
TEST_F(CoinsTest, TheLevelsRecordKeepsItsKillsCoinsAndFirstCauseUntilTheNextLevel) {
    auto& outcome = LevelOutcome::of(*engine);
    outcome.startLevel();
    outcome.liveZombies = 3;
    outcome.zombieKilled(false);
    outcome.zombieKilled(true);
    outcome.hideFire();
    outcome.noteFailReason(FailReason::TimeUp);
    outcome.fail(FailReason::CivilianShot);
    EXPECT_EQ(outcome.kills, 2);
    EXPECT_EQ(outcome.coinsEarned, 2 * LevelOutcome::kKillReward);
    // Hiding the fire control already set the cause to Caught, so neither the later note nor the
    // failure itself may replace it.
    EXPECT_EQ(outcome.failReason, FailReason::Caught);

    outcome.startLevel();
    EXPECT_EQ(outcome.kills, 0);
    EXPECT_EQ(outcome.coinsEarned, 0);
    EXPECT_EQ(outcome.failReason, FailReason::None);
}

} // namespace
} // namespace sr
