/*
 * Exercises the simulated advert services on two sides. The first group sets the simulation's load
 * delay, fill and outcome, requests adverts and steps frames, checking when events arrive and in
 * which order; no result is expected inside the call that asked for it. The second group writes
 * small settings files and checks what the loader keeps, what it logs and what the check before
 * the start reports. Frame counts are worked out at 60 frames to the second.
 */
#include <cstdio>
#include <fstream>

#include "engine_fixture.h"
#include "platform/ads/display_ads.h"
#include "platform/ads/video_ads.h"

namespace sr {
namespace {

// The members are references set up in the order they are declared, so network must stay above
// sim, which points into its settings. A test that writes to sim therefore changes the running
// network and not a copy.
class AdSdkTest : public test::EngineTest {
protected:
    AdNetwork& network = engine->service<AdNetwork>();
    AdSimulation& sim = network.settings().simulation;
    DisplayAds& display = engine->service<DisplayAds>();
    VideoAds& video = engine->service<VideoAds>();
};

// With a delay of 3 the call itself and the first two frames bring nothing, and the third frame
// delivers the event and makes the advert ready.
TEST_F(AdSdkTest, LoadEventsArriveAfterTheLoadDelayNeverInsideTheCall) {
    sim.loadFrames = 3;
    auto ad = display.createInterstitial("unit");
    int loaded = 0;
    ad->events.loaded.subscribe([&] { ++loaded; });
    ad->load(AdRequest{});
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->isLoaded());
    frames(2);
    EXPECT_EQ(loaded, 0);
    frames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ad->isLoaded());
}

// Each failure asks again from inside its own handler. Were failures delivered inside load, this
// would recurse without end; delivered on later frames, they only queue the next try.
TEST_F(AdSdkTest, ImmediateReloadAfterEveryFailureNeverSpinsAndBacksOff) {
    sim.fillOf(AdKind::Rewarded) = {false, "No fill"};
    std::vector<long> failedAt;
    std::function<void()> request = [&] {
        // Nothing here holds the advert once request returns, so its failure has to arrive without
        // the caller keeping it.
        auto ad = display.createRewarded("unit");
        ad->events.failedToLoad.subscribe([&](const std::string& message) {
            EXPECT_EQ(message, "No fill");
            failedAt.push_back(engine->clock().frameCount());
            request(); // at once and without limit, as the game does
        });
        ad->load(AdRequest{});
    };
    request();
    frames(600);
    ASSERT_GE(failedAt.size(), 4u);
    // No later gap may be shorter than the first, and the last must be longer. Together they allow
    // a delay that grows and then stays level, but not one that stays constant from the start.
    for (std::size_t i = 1; i < failedAt.size(); ++i) EXPECT_GE(failedAt[i] - failedAt[i - 1], failedAt[1] - failedAt[0]);
    EXPECT_GT(failedAt.back() - failedAt[failedAt.size() - 2], failedAt[1] - failedAt[0]);
}

// Two seconds are 120 frames: after 119 the advert is still up, and two more take it past its end.
// The time scale is 0 throughout the show, so a length counted in game time would never run out.
TEST_F(AdSdkTest, FullScreenAdvertStaysOnScreenForItsLengthOnTheRealClock) {
    sim.showSeconds = 2.0;
    auto ad = display.createInterstitial("unit");
    std::vector<std::string> events;
    ad->events.opening.subscribe([&] { events.push_back("opening"); });
    ad->events.closed.subscribe([&] { events.push_back("closed"); });
    ad->load(AdRequest{});
    frames(sim.loadFrames);
    engine->clock().setTimeScale(0); // a pause panel beneath it
    ad->show();
    EXPECT_TRUE(network.isShowing(AdKind::Interstitial));
    EXPECT_FALSE(ad->isLoaded());
    // The opening event waits for a later frame, although the network already counts the advert as
    // showing.
    EXPECT_TRUE(events.empty());
    frames(119);
    EXPECT_TRUE(network.isShowing(AdKind::Interstitial));
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    frames(2);
    EXPECT_FALSE(network.isShowing(AdKind::Interstitial));
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(AdSdkTest, RewardedOutcomesReachTheirEvents) {
    struct Case {
        AdOutcome outcome;
        std::vector<std::string> events;
    };
    // A finished advert pays its reward between opening and closing, and a skipped one opens and
    // closes without paying. One that fails to show sends neither opening nor closed, so code
    // waiting for closed alone would wait for good.
    for (const auto& c : {Case{AdOutcome::Finished, {"opening", "reward 10 coins", "closed"}},
                          Case{AdOutcome::Skipped, {"opening", "closed"}},
                          Case{AdOutcome::Failed, {"failed to show: The advert could not be shown"}}}) {
        sim.rewardedOutcome = c.outcome;
        auto ad = display.createRewarded("unit");
        std::vector<std::string> events;
        ad->events.opening.subscribe([&] { events.push_back("opening"); });
        ad->events.userEarnedReward.subscribe([&](const AdReward& r) {
            // The cast keeps decimals out of the text, so it reads 10 coins.
            events.push_back("reward " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        });
        ad->events.closed.subscribe([&] { events.push_back("closed"); });
        ad->events.failedToShow.subscribe([&](const std::string& m) { events.push_back("failed to show: " + m); });
        ad->load(AdRequest{});
        frames(sim.loadFrames);
        ad->show();
        // The advert's whole length in frames, with two more so that the closing event has arrived
        // before the list is compared.
        frames(static_cast<int>(sim.showSeconds * 60) + 2);
        EXPECT_EQ(events, c.events) << adOutcomeName(c.outcome);
    }
}

TEST_F(AdSdkTest, BannerShowsItselfOnceLoadedUntilDestroyed) {
    auto banner = display.createBanner("unit", BannerSize::SmartFullWidth, BannerPosition::Top);
    banner->load(AdRequest{});
    EXPECT_FALSE(network.isShowing(AdKind::Banner));
    frames(sim.loadFrames);
    // No show call was made: loading is enough to put a banner on screen.
    EXPECT_TRUE(banner->isShowing());
    banner->destroy();
    // A second destroy must be harmless.
    banner->destroy();
    EXPECT_FALSE(network.isShowing(AdKind::Banner));

    auto late = display.createBanner("unit", BannerSize::SmartFullWidth, BannerPosition::Top);
    late->load(AdRequest{});
    late->destroy(); // before its load completes: it never shows
    frames(sim.loadFrames);
    EXPECT_FALSE(network.isShowing(AdKind::Banner));
}

TEST_F(AdSdkTest, VideoPlacementsGetReadyAfterInitialisingAndAgainAfterAShow) {
    EXPECT_FALSE(video.isReady("video"));
    video.initialise("1234567");
    EXPECT_FALSE(video.isReady("video"));
    frames(sim.loadFrames);
    EXPECT_TRUE(video.isReady("video"));
    EXPECT_TRUE(video.isReady("rewardedVideo"));
    // A placement name the service does not know is simply not ready, even after initialising.
    EXPECT_FALSE(video.isReady("elsewhere"));

    std::vector<VideoResult> results;
    sim.videoOutcome = AdOutcome::Skipped;
    video.show("video", [&](VideoResult r) { results.push_back(r); });
    // Showing uses up the loaded video at once, which is why the second show below is refused
    // while the first still plays.
    EXPECT_FALSE(video.isReady("video"));
    EXPECT_TRUE(network.isShowing(AdKind::Video));
    video.show("video", [&](VideoResult r) { results.push_back(r); }); // not ready: harmless
    frames(1);
    // The refusal reaches its callback one frame later, well before the first video ends, so
    // Failed stands ahead of Skipped in the list.
    EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});
    frames(static_cast<int>(sim.showSeconds * 60) + 1);
    EXPECT_EQ(results, (std::vector<VideoResult>{VideoResult::Failed, VideoResult::Skipped}));
    // Ready again without another initialise or any request from the test.
    EXPECT_TRUE(video.isReady("video"));
}

class AdSettingsFile : public test::EngineTest {
protected:
    std::string path = scratchPath("ads_settings.json").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    void write(const std::string& text) { std::ofstream(path) << text; }
    // The result is ignored because some cases never write the file.
    void TearDown() override { std::remove(path.c_str()); }
};

TEST_F(AdSettingsFile, ShippedFileParsesCleanly) {
    const auto settings = loadAdSettings(defaultAdSettingsPath(), engine->log());
    // The shipped file must load without a single log line, not even a warning.
    EXPECT_TRUE(capture->entries().empty());
    EXPECT_EQ(settings.accounts.androidID.size(), 7u);
    EXPECT_EQ(settings.accounts.androidID.find_first_not_of("0123456789"), std::string::npos);
}

TEST_F(AdSettingsFile, BadFilesAreLoggedAndDefaultsKept) {
    const AdSettings defaults;
    struct Case {
        const char* text;
        const char* logged;
    };
    // A null text stands for no file at all. The numbers probe the edges of the check: 0 is just
    // below the range, 1e10 would not fit an int, and 2.9 must be refused and not cut to 2.
    for (const auto& c : {Case{nullptr, "not found"}, Case{"{ \"accounts\": ", "is not valid JSON"},
                          Case{R"({"accounts": {"appId": 7}})", "/accounts/appId must be a text, not 7; keeping its default"},
                          Case{R"({"simulation": {"loadFrames": 0}})",
                               "/simulation/loadFrames must be a whole number from 1 to 3600, not 0"},
                          Case{R"({"simulation": {"loadFrames": 1e10}})",
                               "/simulation/loadFrames must be a whole number from 1 to 3600, not 10000000000.0"},
                          Case{R"({"simulation": {"loadFrames": 2.9}})", "not 2.9"},
                          Case{R"({"simulation": 5})", "/simulation must be an object"}}) {
        capture->clear();
        // Clears away the previous case's file, without which a case with null text would find
        // one.
        std::remove(path.c_str());
        if (c.text) write(c.text);
        const auto settings = loadAdSettings(path, engine->log());
        EXPECT_TRUE(capture->hasLineContaining(c.logged)) << c.logged;
        EXPECT_EQ(settings.accounts.appId, defaults.accounts.appId);
        EXPECT_GE(settings.simulation.loadFrames, 1);
    }
}

// Checked before the game starts, a problem refuses the file: worded as the
// loader logs it, without the defaults the loader would fall back on.
TEST_F(AdSettingsFile, TheStartCheckNamesTheFirstProblemOfAWrongFile) {
    EXPECT_EQ(adSettingsProblem(defaultAdSettingsPath()), std::nullopt);
    struct Case {
        const char* text;
        std::string problem;
    };
    // The text "[1, 2" has five characters, so the parser reports the missing end at column 6. In
    // the last case both values are wrong, but only loadFrames is named because the check stops at
    // its first problem.
    for (const auto& c : {Case{nullptr, "Ad settings: cannot read " + path + " (No such file or directory)"},
                          Case{"[1, 2", "Ad settings " + path + " is not valid JSON (parse error at line 1, column 6: "},
                          Case{"[]", "Ad settings " + path + " must hold an object"},
                          Case{R"({"simulation": {"loadFrames": 0, "showSeconds": -1}})",
                               "Ad settings " + path + ": /simulation/loadFrames must be a whole number from 1 to 3600, not 0"}}) {
        SCOPED_TRACE(c.problem);
        std::remove(path.c_str());
        if (c.text) write(c.text);
        const auto problem = adSettingsProblem(path);
        ASSERT_TRUE(problem);
        // A search anchored at position 0 tests the beginning only, which leaves the parser's own
        // wording after it free to differ.
        EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << *problem;
        EXPECT_EQ(problem->find("default"), std::string::npos) << *problem;
    }
}

TEST_F(AdSettingsFile, PresentKeysOverrideAndTheRestKeepDefaults) {
    write(R"({"accounts": {"bannerID": "b-1"},
              "simulation": {"interstitial": {"fill": "failed", "message": "Empty"}, "videoOutcome": "skipped"}})");
    const auto settings = loadAdSettings(path, engine->log());
    EXPECT_EQ(settings.accounts.bannerID, "b-1");
    // Compared with a freshly built AdAccounts, so the test follows the default if it changes.
    EXPECT_EQ(settings.accounts.appId, AdAccounts{}.appId);
    EXPECT_FALSE(settings.simulation.fillOf(AdKind::Interstitial).loaded);
    EXPECT_EQ(settings.simulation.fillOf(AdKind::Interstitial).message, "Empty");
    // Only the interstitial entry was given, so the rewarded one must still fill.
    EXPECT_TRUE(settings.simulation.fillOf(AdKind::Rewarded).loaded);
    EXPECT_EQ(settings.simulation.videoOutcome, AdOutcome::Skipped);
}

} // namespace
} // namespace sr
