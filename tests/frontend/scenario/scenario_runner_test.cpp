/*
 * Runs scenario texts with runScenario on the fixture's engine and checks the status and the
 * message. Malformed text gives 2 with the reason in err, before any line has run; a command that
 * fails while running gives 1 with the reason in out; a run that holds gives 0. The game is
 * installed before each test, and out and err hold the text of the latest run only.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "frontend/scenario/scenario_commands.h"
#include "scenes/game.h"

namespace sr {
namespace {

class ScenarioRunner : public test::EngineTest {
protected:
    void SetUp() override { installGame(*engine); }
    // Runs on the same engine each time, so a second call in a test meets the state the first one
    // left.
    int run(const std::string& text) {
        std::ostringstream outStream, errStream;
        const int status = runScenario(text, *engine, *capture, allScenarioCommands(), {outStream, errStream});
        out = outStream.str();
        err = errStream.str();
        return status;
    }
    std::string out, err;
};

TEST_F(ScenarioRunner, MalformedLinesStopTheFileBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const auto& c : {Case{"boot\nframes ten\n", "line 2: frames expects a whole number"},
                          Case{"# comment\n\nteleport home\n", "line 3: unknown command \"teleport\""},
                          Case{"expect-active fireRef maybe\n", "line 1: expect-active expects true or false"},
                          Case{"call GameManager\n", "line 1: call expects [OBJECT/]CLASS.NAME"},
                          Case{"set /Weapon.rounds 1\n", "line 1: set expects [OBJECT/]CLASS.NAME"},
                          Case{"expect-field fpsweapon/Weapon 1\n", "line 1: expect-field expects [OBJECT/]CLASS.NAME"},
                          Case{"advance-game -1\n", "line 1: advance-game expects a number of 0 or more"},
                          // Run lengths end within a simulated day; levels exist from 1 to 10.
                          Case{"frames 2147483647\n", "line 1: frames expects a frame count from 0 to 5184000"},
                          Case{"frames -5\n", "line 1: frames expects a frame count from 0 to 5184000, got -5"},
                          Case{"boot\nadvance 1e12\n", "line 2: advance expects at most 86400 seconds (a day)"},
                          Case{"advance-game 86400.5\n", "line 1: advance-game expects at most 86400 seconds"},
                          Case{"level 2147483647\n", "line 1: level expects a level from 1 to 10"},
                          Case{"level 0\n", "line 1: level expects a level from 1 to 10, got 0"}}) {
        EXPECT_EQ(run(c.text), 2) << c.text;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        // The engine is shared by all cases, so a frame run by one would show up in every later
        // one too. The valid "boot" before a bad line must not run either.
        EXPECT_EQ(engine->clock().frameCount(), 0) << "nothing ran for: " << c.text;
    }
}

TEST_F(ScenarioRunner, InvalidUtf8InAPreferenceIsStoredReplacedAndTheRunGoesOn) {
    // The byte FF never occurs in UTF-8, and EF BF BD is U+FFFD, the replacement character. A hex
    // digit written right after \xff would become part of the escape.
    EXPECT_EQ(run("pref-string name \xff\nframes 2\nexpect-pref name \xEF\xBF\xBD\n"), 0) << out << err;
}

TEST_F(ScenarioRunner, AFailedExpectationNamesItsLine) {
    EXPECT_EQ(run("boot\nexpect-scene PlayScene\n"), 1);
    EXPECT_NE(out.find("FAILED line 2"), std::string::npos) << out;
    EXPECT_NE(out.find("active scene is \"MainMenu\""), std::string::npos) << out;
}

TEST_F(ScenarioRunner, FieldsAndOperationsByName) {
    // set takes the rest of the line as its value, so a name with spaces needs no quotes.
    EXPECT_EQ(run("boot\n"
                  "set GameManager.SelectedLevel 4\n"
                  "expect-field GameManager.SelectedLevel 4\n"
                  "set GameData.PlayerName Sam the Sniper\n"
                  "expect-field GameData.PlayerName Sam the Sniper\n"
                  "call GameManager.ChangeScene Loading\n"
                  "frames 1\n"
                  "expect-scene Loading\n"),
              0)
        << out;
    // Whether a value fits the field shows only when the line runs, hence status 1 and not the 2
    // of a malformed line.
    EXPECT_EQ(run("boot\nset GameManager.SelectedLevel four\n"), 1);
    EXPECT_NE(out.find("does not fit GameManager.SelectedLevel"), std::string::npos) << out;
}

TEST_F(ScenarioRunner, EveryBehaviourHasAnEnabledField) {
    // The first check shows that the field starts as true, so the later false comes from set.
    EXPECT_EQ(run("boot\n"
                  "expect-field GameManager.enabled true\n"
                  "set GameManager.enabled false\n"
                  "expect-field GameManager.enabled false\n"),
              0)
        << out;
}

TEST_F(ScenarioRunner, AdvanceGameFailsInsteadOfHangingWhenTheWorldIsStopped) {
    // With a time scale of 0 game time stands still, and waiting for one game second would never
    // end; the command gives up after 600 frames.
    engine->clock().setTimeScale(0);
    EXPECT_EQ(run("advance-game 1\n"), 1);
    EXPECT_NE(out.find("stood still for 600 frames"), std::string::npos) << out;
}

} // namespace
} // namespace sr
