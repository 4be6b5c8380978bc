/*
 * Follows a level from its opening to the point where the player gets control: the skipped intro
 * with its briefing, the cutscene that wakes the characters and starts the countdown, and the
 * direct hand-over of DisableIntro. The remaining tests cover the surroundings chosen by mode, the
 * video offer, the closing of result panels and the back-key pause. Most load the play scene
 * through PlayTest; the last one needs just a bare engine and builds its two objects itself. Where
 * the world is stopped the tests wait in real time, elsewhere mostly in game time.
 */
#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/zombie_ai.h"
#include "level/back_press_pause.h"
#include "level/cut_scene_script.h"
#include "level/disable_intro.h"
#include "level/enviroment_enabler.h"
#include "level/finish_pannel_handler.h"
#include "level/objective_handler.h"
#include "level/timer.h"
#include "level/watch_video_handler.h"
#include "platform/anim/animator.h"
#include "platform/fpkit/player_input.h"
#include "platform/present/components.h"
#include "play_fixture.h"
#include "scenes/level_content.h"

namespace sr::test {
namespace {

class Briefing : public PlayTest {};

TEST_F(Briefing, SkipShowsTheLevelsObjectiveAndStopsTheWorldAndTheCountdown) {
    play(10);
    gameSeconds(6); // the countdown runs
    const auto& flags = *at("hud").get<HudFlags>();
    EXPECT_FALSE(flags.crosshair);
    ui().Skip();
    EXPECT_TRUE(shown("hud"));
    EXPECT_TRUE(shown("cf"));
    EXPECT_TRUE(flags.crosshair); // what the window draws the crosshair from
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(shown("intro" + std::to_string(n)));
    EXPECT_TRUE(shown("ObjectivePannel"));
    EXPECT_TRUE(shown("OkButton"));
    const auto& objectives = ObjectiveHandler::Instance->ObjectiveDescriptions;
    ASSERT_EQ(objectives.size(), 10u);
    EXPECT_FALSE(objectives[9].empty());
    EXPECT_EQ(textOf("ObjectiveText"), objectives[9]);
    EXPECT_EQ(ObjectiveHandler::Instance->message, objectives[9]);
    EXPECT_EQ(engine->clock().timeScale(), 0.0);

    const float left = Timer::instance->timeleft;
    // Neither a tap on fire nor five seconds of waiting may close the briefing or move the
    // countdown. The wait is in real time because Skip() has stopped the game clock.
    engine->input().tapButton("Fire1");
    realSeconds(5);
    EXPECT_EQ(Timer::instance->timeleft, left);
    EXPECT_EQ(textOf("ObjectiveText"), objectives[9]);
    EXPECT_TRUE(shown("OkButton"));
    EXPECT_EQ(engine->clock().timeScale(), 0.0);

    EXPECT_FALSE(at("fpsMain").get<PlayerInput>()->enabled());
    // The OK button ends the briefing in one go, with no frame in between: the clock runs, the
    // panel closes and the player's input, off until now, comes on.
    ASSERT_TRUE(click("OkButton"));
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    EXPECT_FALSE(shown("ObjectivePannel"));
    EXPECT_TRUE(at("fpsMain").get<PlayerInput>()->enabled());
}

// A cutscene of our own over characters that can wake; the authored one is
// put out of the way first.
class Cutscene : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        play(1);
        // Switched off right after loading, before a frame has run, so the authored cutscene
        // cannot wake characters or start the countdown alongside the test's own.
        at("CutScene").setActive(false);
        // With the authored characters retagged, a search for these tags finds just the characters
        // a test has built.
        for (const char* tag : {"ZombieEnemy", "CivilianMain"})
            for (auto* placeholder : engine->findAllWithTag(tag)) placeholder->setTag("Untagged");
    }
    // Characters as the levels build them, asleep.
    ZombieAI& zombie() { return addZombie(*level().scene(), level(), ZombieData{}, ++zombies_, nullptr, nullptr); }
    // The kind decides which behaviour the object carries: the tests read PlayerFlee from one that
    // flees and PlayerFlee2 from one that stands.
    SceneObject& civilian(CivilianKind kind) {
        CivilianData data;
        data.kind = kind;
        return addCivilian(*level().scene(), level(), data);
    }
    // Made on first use and then shared, so all characters of a test hang under one parent. A
    // scene load does not reset the pointer, so call play() before the first use, not after it.
    SceneObject& level() {
        if (!level_) level_ = &engine->createObject("OurLevel");
        return *level_;
    }
    SceneObject* level_ = nullptr;
    // Raised before use, so the first zombie gets number 1.
    int zombies_ = 0;

    // Build the characters before calling this. The cutscene gathers its zombies when it starts,
    // in the step at the end, and one added later stays asleep. The object is inactive until the
    // camera is set, so that start finds it in place.
    CutSceneScript& startCutscene() {
        auto& object = engine->createObject("OurCutScene");
        object.setActive(false);
        auto& cutscene = object.add<CutSceneScript>();
        cutscene.cutCamera = at("cutCamera");
        object.setActive(true);
        engine->step();
        return cutscene;
    }
};

TEST_F(Cutscene, WakesTheZombiesOfItsStartTogetherAtFiveAndAHalfSeconds) {
    std::vector<ZombieAI*> zombies = {&zombie(), &zombie(), &zombie()};
    auto& flee = *civilian(CivilianKind::Flees).get<PlayerFlee>();
    // Shown first, so that the check after the start proves the cutscene hides it.
    at("fireRef").setActive(true);
    startCutscene();
    auto& late = zombie();

    EXPECT_FALSE(shown("fireRef"));
    // The camera's animator comes on at 0.5 s: still off at 0.45, on by 0.55. The 4.9 s after that
    // lead to 5.45, just short of the hand-over at 5.5.
    gameSeconds(0.45);
    EXPECT_FALSE(at("cutCamera").get<Animator>()->enabled);
    gameSeconds(0.1);
    EXPECT_TRUE(at("cutCamera").get<Animator>()->enabled);
    gameSeconds(4.9);
    for (auto* z : zombies) EXPECT_FALSE(z->enabled());
    EXPECT_FALSE(shown("fireRef"));
    const float full = Timer::instance->timeleft;

    // The hand-over frame.
    const double handOver = engine->clock().time();
    while (!zombies[0]->enabled()) engine->step();
    // The loop stopped on the frame that woke the first zombie. From 5.45 s that should take 0.05
    // s, with 0.02 s of leeway for the frame length, and the others must be awake on the same
    // frame.
    EXPECT_NEAR(engine->clock().time() - handOver, 0.05, 0.02);
    for (auto* z : zombies) EXPECT_TRUE(z->enabled());
    EXPECT_FALSE(late.enabled());
    EXPECT_TRUE(flee.enabled());
    EXPECT_TRUE(shown("fireRef"));
    EXPECT_FALSE(shown("cutCamera"));
    // The countdown starts with the hand-over, so 1.05 s later exactly one tick has gone by.
    gameSeconds(1.05);
    EXPECT_EQ(Timer::instance->timeleft, full - 1);
}

TEST_F(Cutscene, AStandingCivilianWakesItsOwnBehaviourAndTheHandOverStillCompletes) {
    // Changed without a reload: the scene is still that of level 1, while code that reads
    // SelectedLevel sees 10.
    game().SelectedLevel = 10;
    auto& standing = *civilian(CivilianKind::Stands).get<PlayerFlee2>();
    startCutscene();
    gameSeconds(5.6);
    EXPECT_TRUE(standing.enabled());
    EXPECT_TRUE(shown("fireRef"));
    EXPECT_FALSE(shown("cutCamera"));
}

TEST_F(Cutscene, WaitsWhileTheWorldIsStopped) {
    startCutscene();
    engine->clock().setTimeScale(0.0);
    // Ten seconds is well over the 5.5 the cutscene takes, so a wait on real time would have ended
    // here.
    realSeconds(10);
    EXPECT_FALSE(shown("fireRef"));
    engine->clock().setTimeScale(1.0);
    gameSeconds(5.6);
    EXPECT_TRUE(shown("fireRef"));
}

TEST_F(PlayTest, EnvironmentFollowsTheModeAndComplainsWithoutOne) {
    struct Case {
        int mode;
        bool campaign, sniper, complaint;
    };
    for (const auto& c : {Case{0, false, false, true}, Case{1, false, true, false}, Case{2, true, false, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Mode 0 runs first and logs the complaint; without clearing, modes 1 and 2 would still
        // find that line.
        capture->clear();
        play(1, c.mode);
        EXPECT_EQ(shown("CampaignEnv"), c.campaign);
        EXPECT_EQ(shown("SniperEnv"), c.sniper);
        EXPECT_EQ(capture->hasLine("Current Mode Not Selected"), c.complaint);
    }
}

TEST_F(PlayTest, DisableIntroHandsOverAtOnceAndHidesTheIntroOnlyInCampaign) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        play(1, mode);
        auto& object = engine->createObject("DisableIntro");
        object.setActive(false);
        auto& intro = object.add<DisableIntro>();
        intro.intro = at("intro");
        intro.hud = at("hud");
        intro.cf = at("cf");
        intro.fpsMain = at("fpsMain");
        object.setActive(true);
        // A single frame is enough for the whole hand-over, unlike the 5.5 s of the cutscene.
        engine->step();
        // Mode 1 is sniper and keeps the intro on screen; mode 2 is campaign and hides it.
        EXPECT_EQ(shown("intro"), mode == 1);
        EXPECT_TRUE(shown("hud"));
        EXPECT_TRUE(shown("cf"));
        EXPECT_TRUE(at("hud").get<HudFlags>()->crosshair);
        EXPECT_TRUE(at("fpsMain").get<PlayerInput>()->enabled());
    }
}

TEST_F(PlayTest, RefusingTheVideoOfferShrinksItThenFailsTheLevelEvenWithTheWorldStopped) {
    play(3);
    at("WatchVideoPannel").setActive(true);
    engine->clock().setTimeScale(0.0);
    ASSERT_TRUE(click("NoThanksBtn"));
    // The window shrinks over 0.25 s of real time. At 0.2 s the offer is still up, and only when
    // the shrinking ends does the failed panel take its place.
    realSeconds(0.2);
    EXPECT_TRUE(shown("WatchVideoPannel"));
    EXPECT_FALSE(shown("LevelFailedPannel"));
    realSeconds(0.05);
    EXPECT_FLOAT_EQ(scaleOf("WatchVideoWindow"), 0.0f);
    EXPECT_FALSE(shown("WatchVideoPannel"));
    EXPECT_TRUE(shown("LevelFailedPannel"));
}

TEST_F(PlayTest, WatchingTheVideoFiresTheRewardEvent) {
    play(3);
    // Emptying the event leaves AddScore as its one listener, so a single firing shows as exactly
    // 10 points.
    ui().OnWatchVideoSuccessfully = {};
    ui().OnWatchVideoSuccessfully.add(ui(), "AddScore");
    const int before = engine->asset<GameData>().TotalScores;
    at("WatchVideoPannel").get<WatchVideoHandler>()->WatchVideo();
    EXPECT_EQ(engine->asset<GameData>().TotalScores, before + 10);
}

TEST_F(PlayTest, ResultPanelsCloseAllTheirButtonsAtOnce) {
    play(3);
    ui().OnLevelCompletePannelShow();
    // Gives the buttons time to grow first. Shrinking then takes at most 0.1 s for all three
    // together, so they do not wait for one another.
    realSeconds(1);
    at("LevelCompletePannel").get<FinishPannelHandler>()->OnFinishPannelClose();
    realSeconds(0.1);
    for (const char* button : {"nextButton", "LevelCompletePannel/Restart", "LevelCompletePannel/MainMenu"})
        EXPECT_FLOAT_EQ(scaleOf(button), 0.0f) << button;
}

TEST_F(EngineTest, BackPressPauseStartsByRunningTheWorldThenAlternates) {
    auto& menu = engine->createObject("pauseMenu");
    auto& toggle = engine->createObject("BackPressPause").add<BackPressPause>();
    toggle.pauseMenu = menu;
    toggle.pause = true; // set false again before its first frame
    engine->step();
    EXPECT_FALSE(toggle.pause);
    struct Press {
        bool menuShown;
        double timeScale;
    };
    // The first press finds the flag false and runs the world although nothing was paused, so the
    // first real pause takes two presses.
    for (const auto& expected : {Press{false, 1.0}, Press{true, 0.0}, Press{false, 1.0}, Press{true, 0.0}}) {
        engine->input().tapKey(Key::Escape);
        engine->step();
        EXPECT_EQ(menu.activeSelf(), expected.menuShown);
        EXPECT_EQ(engine->clock().timeScale(), expected.timeScale);
    }
}

} // namespace
} // namespace sr::test
