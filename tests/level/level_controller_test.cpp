/*
 * Takes a level through its whole life: set-up from the chosen level's record, completion or
 * failure, pausing, and the ways out to another scene. The tests load the scene with play(), then
 * call the UIManager handlers directly or click the buttons wired to them, and read back panels,
 * clock and GameData. The complete panel waits on game time and so stands still with the world,
 * while buttons grow on real time; each test picks gameSeconds() or realSeconds() to match. Scene
 * changes show up one frame after the call, so a step comes before the scene is checked.
 */
#include <algorithm>

#include "characters/enemy_handler.h"
#include "level/game_play_handler.h"
#include "level/objective_handler.h"
#include "level/timer.h"
#include "scenes/level_content.h"
#include "play_fixture.h"
#include "services/ads_manager.h"
#include "services/backend/backend_manager.h"
#include "services/sound_manager.h"
#include "state/pref_keys.h"
#include "state/progress.h"

namespace sr::test {
namespace {

class LevelController : public PlayTest {};

TEST_F(LevelController, EveryLevelPlacesThePlayerAndActivatesOnlyItsContent) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Two levels can have the same number of zombies, and a line left over from the one before
        // would then satisfy the check below.
        capture->clear();
        play(level);
        const auto& spawn = at("SpawnPoint" + std::to_string(level));
        EXPECT_EQ(at("fpsMain").position(), spawn.position());
        for (int other = 1; other <= 10; ++other)
            EXPECT_EQ(shown("Level" + std::to_string(other)), other == level);
        EXPECT_EQ(ui().i, level);
        const auto zombies = static_cast<int>(engine->findAllWithTag("ZombieEnemy").size());
        EXPECT_EQ(ui().noOfZombies, zombies);
        EXPECT_TRUE(capture->hasLine("Zombies In The Game: " + std::to_string(zombies)));
    }
}

// The countdown, the second countdown, the briefing and the enemy counter
// read the chosen level's entry of tables authored from the level records.
TEST_F(LevelController, EveryLevelsTuningComesFromItsRecord) {
    // The expected values come from the records rather than from numbers written here, so retuning
    // a level needs no change in this test. Lists count from 0, so level 1 is entry 0.
    const auto& records = authoredLevels(*engine).levels;
    ASSERT_EQ(records.size(), 10u);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto& record = records[static_cast<std::size_t>(level - 1)];
        play(level);
        // Read before a frame has run, so the countdown still holds the full time.
        EXPECT_EQ(Timer::instance->timeleft, record.levelTime);
        EXPECT_EQ(GamePlayHandler::SharedInstance->GameLevel[level - 1].LevelTime, record.levelTime);
        EXPECT_EQ(ObjectiveHandler::Instance->currentObjective(), record.objective);
        EXPECT_EQ(EnemyHandler::instance->enemies[level - 1], static_cast<int>(record.zombies.size()));
    }
}

TEST_F(LevelController, OutsideSniperModeNoLevelIsSetUpAndNoZombieCounted) {
    play(3, 0);
    // The ten levels are in the scene but inactive; at() would throw if one were missing.
    for (int level = 1; level <= 10; ++level) EXPECT_FALSE(shown("Level" + std::to_string(level)));
    EXPECT_EQ(ui().noOfZombies, 0);
    EXPECT_TRUE(capture->hasLine("Zombies In The Game: 0"));
}

// Replaying an earlier level keeps the levels opened since; only a new best opens one more.
TEST_F(LevelController, CompletingALevelNeverLowersTheLevelsOpened) {
    struct Case {
        int opened, level, expected;
    };
    // The result is the larger of the old value and level + 1: level 2 with 6 open stays at 6,
    // level 6 makes it 7, and level 10 makes it 11 although there are ten levels.
    for (const auto& c : {Case{6, 2, 6}, Case{6, 6, 7}, Case{1, 1, 2}, Case{3, 10, 11}}) {
        SCOPED_TRACE(std::to_string(c.opened) + " opened, level " + std::to_string(c.level));
        play(c.level);
        // Whatever its name says, the field counts levels opened: finishing level 1 turns 1 into
        // 2.
        engine->asset<GameData>().LevelCompleted = c.opened;
        ui().OnLevelCompletePannelShow();
        EXPECT_EQ(engine->asset<GameData>().LevelCompleted, c.expected);
    }
}

// With no backend client registered the progress is on this device all the same.
TEST_F(LevelController, ACompletedLevelIsSavedLocallyWithoutABackendClient) {
    play(4);
    // Cleared after loading, so just the completion has to do without a client.
    BackendManager::Instance = {};
    ui().OnLevelCompletePannelShow();
    EXPECT_TRUE(capture->hasLine("No backend client for SendGameData"));
    // The stored text must match the data as it stands now, so the save has to come after
    // LevelCompleted was raised from 4 + 1.
    EXPECT_EQ(engine->prefs().getString(prefkeys::GameData), gameDataText(engine->asset<GameData>()));
    EXPECT_EQ(engine->asset<GameData>().LevelCompleted, 5);
}

TEST_F(LevelController, CompletePanelFollowsFourAndAHalfGameSecondsLaterWaitingOutAStop) {
    play(4);
    ui().OnLevelCompletePannelShow();
    EXPECT_TRUE(capture->hasLine("HELLOOO"));
    // Weapon and body disappear 2.5 s after completion, ahead of the panel at 4.5 s.
    gameSeconds(2.4);
    EXPECT_TRUE(shown("fpsweapon"));
    gameSeconds(0.1);
    EXPECT_FALSE(shown("fpsweapon"));
    EXPECT_FALSE(shown("visiblBody"));

    // The stop falls 2.5 s into the 4.5 s wait. Ten real seconds add nothing to it, so 2 s remain
    // afterwards: still hidden at 1.95, up at 2.
    engine->clock().setTimeScale(0.0);
    realSeconds(10);
    EXPECT_FALSE(shown("LevelCompletePannel"));
    engine->clock().setTimeScale(1.0);
    gameSeconds(1.95);
    EXPECT_FALSE(shown("LevelCompletePannel"));
    gameSeconds(0.05);
    EXPECT_TRUE(shown("LevelCompletePannel"));
    // The buttons grew on real time long before the panel came up.
    for (const char* button : {"nextButton", "LevelCompletePannel/Restart", "LevelCompletePannel/MainMenu"})
        EXPECT_FLOAT_EQ(scaleOf(button), 1.0f) << button;
}

TEST_F(LevelController, LevelTenHidesTheNextButtonAndNextLevelReplaysIt) {
    play(10);
    ui().OnLevelCompletePannelShow();
    EXPECT_FALSE(shown("nextButton"));
    ui().OnNextLevel();
    engine->step();
    EXPECT_EQ(game().SelectedLevel, 10);
    // The name was the same before the call, so it alone does not prove a reload; the next button
    // being back does.
    EXPECT_EQ(engine->activeSceneName(), "PlayScene");
    EXPECT_TRUE(shown("nextButton")); // a fresh scene

    // From 9 the level still moves on, so 10 is an upper limit and not a fixed result.
    game().SelectedLevel = 9;
    ui().OnNextLevel();
    EXPECT_EQ(game().SelectedLevel, 10);
}

TEST_F(LevelController, OnScreenPauseAndBackKeyKeepTheirOwnFlag) {
    play(1);
    // Skip() opens the briefing with the world stopped and OK starts it again, which leaves a
    // running level with the flag still false.
    ui().Skip();
    ui().ObjectPannelOKBtnClick();
    // The on-screen button pauses without touching the flag, so the back key pauses again.
    ASSERT_TRUE(click("PauseButton"));
    EXPECT_FALSE(ui().pause);
    EXPECT_EQ(engine->clock().timeScale(), 0.0);
    escape();
    EXPECT_TRUE(ui().pause);
    EXPECT_TRUE(shown("PausePannel"));
    EXPECT_EQ(engine->clock().timeScale(), 0.0);

    // Resuming with the panel's button leaves the flag set: the next back key
    // resumes although the world already runs.
    ASSERT_TRUE(click("PausePannel/Resume"));
    EXPECT_TRUE(ui().pause);
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    escape();
    EXPECT_FALSE(ui().pause);
    EXPECT_FALSE(shown("PausePannel"));
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    // Flag and world agree again, so this press pauses as the first one did.
    escape();
    EXPECT_TRUE(ui().pause);
    EXPECT_TRUE(shown("PausePannel"));
}

TEST_F(LevelController, EveryExitRunsTheWorldAgainAndTakesTheBannerAway) {
    struct Exit {
        const char* name;
        std::function<void()> leave;
        const char* scene;
    };
    const std::vector<Exit> exits = {
        {"next", [this] { click("nextButton"); }, "PlayScene"},
        {"restart", [this] { click("LevelFailedPannel/Restart"); }, "PlayScene"},
        {"restart through loading", [] { UIManager::Instance->RestartLevel(); }, "Loading"},
        {"menu", [this] { click("PausePannel/MainMenu"); }, "MainMenu"},
        {"handler menu", [] { GamePlayHandler::SharedInstance->Menu(); }, "MainMenu"},
    };
    for (const auto& exit : exits) {
        SCOPED_TRACE(exit.name);
        play(2);
        // Opened by hand, so each exit's button can be clicked without playing up to the moment
        // that would show it.
        for (const char* panel : {"LevelCompletePannel", "LevelFailedPannel", "PausePannel"}) at(panel).setActive(true);
        ui().OnGamePausePannelShow(); // world stopped, banner up
        exit.leave();
        engine->step();
        // The time scale sits on the engine's clock, not in the scene, so an exit that left it at
        // 0 could freeze the scene it leads to.
        EXPECT_EQ(engine->clock().timeScale(), 1.0);
        EXPECT_EQ(engine->activeSceneName(), exit.scene);
        // The view must still be there but report itself destroyed; the ASSERT keeps the next line
        // from going through an empty reference.
        ASSERT_TRUE(AdsManager::instance->bannerView);
        EXPECT_TRUE(AdsManager::instance->bannerView->isDestroyed());
    }
}

// The silent restart comes first, since the click of the other one could still be sounding and
// spoil the check.
TEST_F(LevelController, RestartThroughLoadingPlaysNoClick) {
    play(2);
    ui().RestartLevel();
    EXPECT_FALSE(SoundManager::Instance()->IsEffectsPlaying());
    play(2);
    ui().OnRestartLevel();
    EXPECT_TRUE(SoundManager::Instance()->IsEffectsPlaying());
}

TEST_F(LevelController, FailedPanelPopsItsButtonsInOnRealTimeWhileTheWorldStands) {
    play(5);
    engine->clock().setTimeScale(0.0);
    ui().OnLevelFailedPannelShow();
    EXPECT_TRUE(shown("LevelFailedPannel"));
    // The buttons come in one after the other: the menu button has full size at 0.25 s while
    // restart is still growing, and restart is done by 0.5 s.
    realSeconds(0.25);
    EXPECT_FLOAT_EQ(scaleOf("LevelFailedPannel/MainMenu"), 1.0f);
    EXPECT_LT(scaleOf("LevelFailedPannel/Restart"), 1.0f);
    realSeconds(0.25);
    EXPECT_FLOAT_EQ(scaleOf("LevelFailedPannel/Restart"), 1.0f);
}

TEST_F(LevelController, VictoryReplacesThePlayerFigureAndScoreAddsTen) {
    play(1);
    // Kept before the call because ShowVictory() puts another object into fpsPlayer, which must
    // stand where the old one stood.
    const auto where = at("fpsPlayer").position();
    ui().ShowVictory();
    EXPECT_EQ(ui().fpsPlayer->name(), "VictoryFigure");
    EXPECT_EQ(ui().fpsPlayer->position(), where);
    EXPECT_FALSE(shown("fpsweapon"));
    EXPECT_FALSE(shown("visiblBody"));

    const int before = engine->asset<GameData>().TotalScores;
    ui().AddScore();
    EXPECT_EQ(engine->asset<GameData>().TotalScores, before + 10);

    // A tampered record at the top of the range stays there instead of wrapping.
    engine->asset<GameData>().TotalScores = 2147483647 - 3;
    // 2147483644 + 10 would pass the largest 32-bit int, so the score gains 3 and stops there.
    ui().AddScore();
    EXPECT_EQ(engine->asset<GameData>().TotalScores, 2147483647);
}

} // namespace
} // namespace sr::test
