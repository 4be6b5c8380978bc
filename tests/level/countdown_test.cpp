/*
 * Steps the engine frame by frame and reads how each of two countdowns ends, through their text
 * widgets, the player, the panels and the time scale. The first group uses the countdown that the
 * play scene brings along; the second adds a TimerScript to level 1 and counts its time-up event
 * through the score. Waits inside a test add up, so moving or changing one shifts every later
 * check.
 */
#include "level/game_play_handler.h"
#include "level/timer.h"
#include "level/timer_script.h"
#include "platform/fpkit/player_damage.h"
#include "play_fixture.h"

namespace sr::test {
namespace {

class Countdown : public PlayTest {
protected:
    PlayerDamage& player() { return *at("fpsMain").get<PlayerDamage>(); }
};

// The intro cutscene starts the countdown 5.5 s into the level.
TEST_F(Countdown, LevelSixKillsThePlayerOnTheTickAfterZeroThenFailsAndStopsTheWorld) {
    play(6);
    at("Level6").setActive(false); // only the countdown may fail this level
    EXPECT_EQ(textOf("timerText"), "25");
    gameSeconds(5.45);
    EXPECT_EQ(textOf("timerText"), "25"); // idle until the intro ends

    // 0.05 s completes the 5.5 s of the intro. Then 25 ticks of one second take 25 down to 0, and
    // the last 0.05 s is a margin for frame length.
    gameSeconds(0.05 + 25.05);
    EXPECT_EQ(textOf("timerText"), "0");
    EXPECT_FALSE(player().isDead());
    gameSeconds(1);
    EXPECT_TRUE(player().isDead());
    EXPECT_EQ(textOf("timerText"), "-1");

    // The clock already stands about 0.05 s past the fatal tick, so the panel is still hidden 1.95
    // s after the death and up by 2.05 s.
    gameSeconds(1.9);
    EXPECT_FALSE(shown("LevelFailedPannel"));
    gameSeconds(0.1);
    EXPECT_TRUE(shown("LevelFailedPannel"));
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    gameSeconds(0.85);
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    // Counted in frames because the world stops during this wait: gameSeconds() would wait for a
    // clock that no longer moves.
    realSeconds(0.2);
    EXPECT_EQ(engine->clock().timeScale(), 0.0);
    EXPECT_EQ(capture->count("HELLOOO"), 1u);
}

TEST_F(Countdown, RunsOnAfterTheLevelIsCompletedAndStillFailsIt) {
    play(9);
    gameSeconds(6);
    ui().OnLevelCompletePannelShow();
    // Completing the level leaves the countdown running; 33 s outlasts both the 4.5 s before the
    // complete panel and what is left of the countdown.
    gameSeconds(33);
    EXPECT_TRUE(shown("LevelCompletePannel"));
    EXPECT_TRUE(shown("LevelFailedPannel"));
}

TEST_F(Countdown, SecondTimerRemovesItselfAndALevelOutsideTheTableKeepsTheAuthoredTime) {
    play(1);
    EXPECT_EQ(textOf("timerText"), "60");
    auto& copy = engine->createObject("Timer2");
    auto& second = copy.add<Timer>();
    second.timerText = at("timerText").get<TextWidget>();
    second.player = at("fpsMain");
    // A Ref turns false once its object is destroyed, so the removal can be checked without
    // touching `copy` again.
    const Ref<SceneObject> removed = copy;
    engine->step();
    EXPECT_FALSE(removed);
    EXPECT_EQ(Timer::instance.tryGet(), at("Timer").get<Timer>());

    // The first timer has to go, or the next one would be removed as a duplicate too.
    at("Timer").destroy();
    engine->step();
    game().SelectedLevel = 11;
    auto& outside = engine->createObject("Timer3").add<Timer>();
    outside.timeleft = 7;
    outside.timerText = at("timerText").get<TextWidget>();
    engine->step();
    EXPECT_EQ(outside.timeleft, 7.0f);
}

// The second countdown on its own stage: level settings, a controller whose
// time-up event is counted, and the display.
class SecondCountdown : public PlayTest {
protected:
    // play(1) selects level 1, hence entry 0 of the table. The event's own listeners are replaced
    // by AddScore, which makes each firing visible as points.
    TimerScript& start(float levelTime) {
        play(1);
        GamePlayHandler::SharedInstance->GameLevel[0].LevelTime = levelTime;
        ui().OnTimesUp = {};
        ui().OnTimesUp.add(ui(), "AddScore");
        auto& object = engine->createObject("TimerScript");
        // Kept inactive until `text` is set, so the script does not start without its widget.
        object.setActive(false);
        auto& script = object.add<TimerScript>();
        script.text = object.add<TextWidget>();
        object.setActive(true);
        scoreBefore = engine->asset<GameData>().TotalScores;
        return script;
    }
    // AddScore is worth 10 points, so a gain of 20 would mean two firings.
    int timesUp() const { return (engine->asset<GameData>().TotalScores - scoreBefore) / 10; }
    int scoreBefore = 0;
};

TEST_F(SecondCountdown, ThreeSecondsShowMinutesAndSecondsAndFireOnce) {
    auto& script = start(3);
    // The first frame already takes a second off, 3 to 2. The event comes one tick after 00:00
    // appears, not together with it.
    engine->step();
    EXPECT_EQ(script.text->text, "00:02");
    gameSeconds(1.05);
    EXPECT_EQ(script.text->text, "00:01");
    gameSeconds(1);
    EXPECT_EQ(script.text->text, "00:00");
    EXPECT_EQ(timesUp(), 0);
    gameSeconds(1);
    EXPECT_EQ(timesUp(), 1);
    gameSeconds(5);
    EXPECT_EQ(timesUp(), 1);
}

// Whole seconds come off, so 2.5 goes 1.5, 0.5, -0.5 and never equals 0, while 0 itself becomes -1
// on the first frame.
TEST_F(SecondCountdown, ATimeThatMissesZeroOrStartsAtZeroNeverFires) {
    for (float levelTime : {2.5f, 0.0f, -4.0f}) {
        SCOPED_TRACE(levelTime);
        auto& script = start(levelTime);
        gameSeconds(6);
        EXPECT_EQ(timesUp(), 0);
        EXPECT_LE(script.timeLeft, 0.0f);
    }
}

TEST(TimerScriptFormat, MinutesAndSecondsWithTwoDigits) {
    EXPECT_EQ(TimerScript::format(65), "01:05");
    EXPECT_EQ(TimerScript::format(0), "00:00");
    EXPECT_EQ(TimerScript::format(599.5f), "09:59");
    // Both parts round down and keep the sign: -0.5 s is a small negative share of a minute, which
    // gives -1, and -0.5 seconds, which gives -1 as well.
    EXPECT_EQ(TimerScript::format(-0.5f), "-01:-01");
}

} // namespace
} // namespace sr::test
