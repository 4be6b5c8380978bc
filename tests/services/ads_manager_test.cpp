/*
 * Drives AdsManager against a simulated ad network: a test boots the scene that holds the manager,
 * steps frames so that loads, shows and their events arrive, and then checks the screen, the coins
 * or the log. The simulation settings steer the outcomes and have to be set before the load or
 * show they are meant for, so a missing first fill is arranged before start(). Coins for a reward
 * are paid when the show is requested, not when the reward event comes. An advert object serves
 * one show and is then replaced, which is why tests keep the old handle to compare.
 */
#include "engine_fixture.h"
#include "services/ads_manager.h"
#include "state/pref_keys.h"

namespace sr {
namespace {

class AdsManagerTest : public test::EngineTest {
protected:
    // Both references are bound while the fixture is constructed and belong to that engine, so a
    // test here must not replace the engine.
    AdNetwork& network = engine->service<AdNetwork>();
    AdSimulation& sim = network.settings().simulation;

    void SetUp() override {
        // The function runs on each load of "Boot", so loading the scene twice creates a second
        // manager beside the surviving one.
        engine->scenes().add("Boot", [](Scene& scene) {
            scene.create("AdsManager").add<AdsManager>().useAccounts(AdAccounts{});
        });
        engine->scenes().add("Menu", [](Scene&) {});
    }
    // Boots and lets the first loads come back.
    AdsManager& start() {
        loadNow("Boot");
        frames(sim.loadFrames);
        return AdsManager::instance.get();
    }
    // Counts 60 frames to the second, with two to spare for the rounding down and the closing
    // events; a show of 5 s would take 302.
    void showLength() { frames(static_cast<int>(sim.showSeconds * 60) + 2); }
    int coins() { return engine->prefs().getInt(prefkeys::Score); }
    std::size_t logged(const std::string& line) { return capture->count(line); }
};

TEST_F(AdsManagerTest, StartsBothSdksAndLoadsAnInterstitialAndARewardedAdvert) {
    auto& ads = start();
    EXPECT_TRUE(capture->hasLine("Video ads initialised with game id " + AdAccounts{}.androidID));
    EXPECT_TRUE(capture->hasLine("Display ads initialised with application id " + AdAccounts{}.appId));
    // Fatal on failure, because the lines below dereference both adverts.
    ASSERT_TRUE(ads.interstitial && ads.rewardedAd);
    EXPECT_EQ(ads.interstitial->unitId(), AdAccounts{}.interstitialID);
    EXPECT_TRUE(ads.interstitial->isLoaded());
    EXPECT_TRUE(ads.rewardedAd->isLoaded());
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1u);
    EXPECT_EQ(logged("HandleRewardedAdLoaded event received"), 1u);

    loadNow("Menu");
    EXPECT_EQ(AdsManager::instance.tryGet(), &ads); // it survives loads
}

TEST_F(AdsManagerTest, ReturningToItsSceneTheNewCopyRemovesItselfAndSdksStartOnce) {
    auto& ads = start();
    loadNow("Menu");
    loadNow("Boot");
    // Gives the second copy time to remove itself before the managers are counted.
    frames(2);
    EXPECT_EQ(AdsManager::instance.tryGet(), &ads);
    EXPECT_EQ(engine->findBehaviours<AdsManager>().size(), 1u);
    EXPECT_EQ(logged("Video ads initialised with game id " + AdAccounts{}.androidID), 1u);
    EXPECT_EQ(logged("Display ads initialised with application id " + AdAccounts{}.appId), 1u);
}

TEST_F(AdsManagerTest, RewardedVideoPaysAtOnceAndKeepsTheCoinsWhateverTheOutcome) {
    struct Case {
        AdOutcome outcome;
        std::string line;
    };
    auto& ads = start();
    for (const auto& c : {Case{AdOutcome::Finished, "The ad was successfully shown."},
                          Case{AdOutcome::Skipped, "The ad was skipped before reaching the end."},
                          Case{AdOutcome::Failed, "The ad failed to be shown."}}) {
        // Starting each round from 20 makes 70 mean exactly one payment of 50.
        engine->prefs().setInt(prefkeys::Score, 20);
        sim.videoOutcome = c.outcome;
        ads.ShowRewardedAd();
        // Checked before a frame has run: the payment does not wait for the outcome, so even a
        // failed show pays.
        EXPECT_EQ(coins(), 70) << c.line;
        EXPECT_EQ(network.isShowing(AdKind::Video), c.outcome != AdOutcome::Failed);
        showLength(); // the placement fetches its next video meanwhile
        EXPECT_TRUE(capture->hasLine(c.line));
        EXPECT_EQ(coins(), 70);
        EXPECT_FALSE(network.isShowing(AdKind::Rewarded)); // the display-ad advert stayed unused
    }
}

TEST_F(AdsManagerTest, WithoutVideoTheRewardedAdvertIsShownPaidAndReplacedOnClose) {
    // Has to come before start(), which sends the first load requests.
    sim.fillOf(AdKind::Video).loaded = false;
    auto& ads = start();
    const auto first = ads.rewardedAd;
    ads.ShowRewardedAd();
    EXPECT_EQ(coins(), 50);
    EXPECT_TRUE(network.isShowing(AdKind::Rewarded));
    showLength();
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdOpening event received"));
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdRewarded event received for 10 coins"));
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdClosed event received"));
    // Closing the advert puts a new object in its place, and that one needs load frames of its own
    // before it is ready.
    EXPECT_NE(ads.rewardedAd, first);
    frames(sim.loadFrames);
    EXPECT_TRUE(ads.rewardedAd->isLoaded());
    EXPECT_EQ(coins(), 50); // the reward event pays nothing
}

TEST_F(AdsManagerTest, NothingReadyForARewardPaysNothing) {
    sim.fillOf(AdKind::Video).loaded = false;
    sim.fillOf(AdKind::Rewarded).loaded = false;
    auto& ads = start();
    ads.ShowRewardedAd();
    // One frame lets a late payment or show come to light, if there were one.
    frames(1);
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(network.onScreen().empty());
}

TEST_F(AdsManagerTest, RewardedAdvertIsRequestedAgainAfterAFailedLoadOrShow) {
    sim.fillOf(AdKind::Video).loaded = false;
    // The first load fails inside start(). The fill is mended only after that, so the advert found
    // ready below must come from a second request.
    sim.fillOf(AdKind::Rewarded) = {false, "Network timeout"};
    auto& ads = start();
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdFailedToLoad event received with message: Network timeout"));
    sim.fillOf(AdKind::Rewarded).loaded = true;
    frames(60);
    ASSERT_TRUE(ads.rewardedAd->isLoaded());

    sim.rewardedOutcome = AdOutcome::Failed;
    const auto shown = ads.rewardedAd;
    ads.ShowRewardedAd();
    // The coins are paid although this show is about to fail; the failure is reported only in the
    // next frame.
    EXPECT_EQ(coins(), 50);
    frames(1);
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdFailedToShow event received with message: " +
                                 sim.showFailureMessage));
    EXPECT_NE(ads.rewardedAd, shown);
}

TEST_F(AdsManagerTest, FullScreenAdvertIsTheInterstitialReplacedOnClose) {
    auto& ads = start();
    const auto first = ads.interstitial;
    ads.ShowAds();
    EXPECT_TRUE(network.isShowing(AdKind::Interstitial));
    // The video is ready too, but ShowAds() turns to it only when there is no interstitial.
    EXPECT_FALSE(network.isShowing(AdKind::Video));
    showLength();
    EXPECT_TRUE(capture->hasLine("HandleAdOpened event received"));
    EXPECT_TRUE(capture->hasLine("HandleAdClosed event received"));
    EXPECT_NE(ads.interstitial, first);
    frames(sim.loadFrames);
    EXPECT_TRUE(ads.interstitial->isLoaded());
}

TEST_F(AdsManagerTest, WithoutAnInterstitialTheVideoPlacementIsShownUnasked) {
    sim.fillOf(AdKind::Interstitial) = {false, "No inventory"};
    auto& ads = start();
    EXPECT_TRUE(capture->hasLine("HandleFailedToReceiveAd event received with message: No inventory"));
    ads.ShowAds();
    EXPECT_TRUE(network.isShowing(AdKind::Video));
    // Set once the first video is on screen: the placement asks for its next one during the show,
    // and that request is the one to fail.
    sim.fillOf(AdKind::Video).loaded = false; // its next video does not come
    showLength();
    EXPECT_FALSE(ads.interstitial->isLoaded()); // a failed interstitial load is not retried
    EXPECT_EQ(logged("HandleFailedToReceiveAd event received with message: No inventory"), 1u);

    ads.ShowAds(); // not ready: the show fails without harm
    frames(1);
    EXPECT_TRUE(capture->hasLine("Video ads: placement \"video\" is not ready; nothing shown"));
}

TEST_F(AdsManagerTest, BannersComeAndGo) {
    auto& ads = start();
    ads.Destroy_Banner(); // none yet: nothing happens
    ads.Show_Banner();
    // Kept because the second Show_Banner() overwrites bannerView, after which the manager can no
    // longer reach this banner.
    const auto first = ads.bannerView;
    EXPECT_EQ(first->unitId(), AdAccounts{}.bannerID);
    EXPECT_EQ(first->position(), BannerPosition::Top);
    frames(sim.loadFrames);
    EXPECT_TRUE(first->isShowing());

    ads.Show_Banner(); // the first one stays, with no reference to it
    frames(sim.loadFrames);
    ads.Destroy_Banner();
    // Destroying twice does nothing more, and in particular does not fall back to the first
    // banner.
    ads.Destroy_Banner();
    EXPECT_TRUE(first->isShowing());
    EXPECT_FALSE(ads.bannerView->isShowing());
}

TEST_F(AdsManagerTest, ClosingABannersOverlayLoadsAnInterstitial) {
    auto& ads = start();
    ads.Show_Banner();
    frames(sim.loadFrames);
    const auto interstitial = ads.interstitial;
    // The click opens an overlay. Its closing runs the same handler as a closed interstitial, so
    // the interstitial in hand is replaced although it was never shown.
    ads.bannerView->click();
    showLength();
    EXPECT_TRUE(capture->hasLine("HandleAdLeavingApplication event received"));
    EXPECT_TRUE(capture->hasLine("HandleAdClosed event received"));
    EXPECT_NE(ads.interstitial, interstitial);
}

TEST_F(AdsManagerTest, SingleStepsShowOnlyWhatIsReadyAndPayNothing) {
    auto& ads = start();
    ads.ShowRewardedVideoAd();
    EXPECT_TRUE(network.isShowing(AdKind::Video));
    ads.ShowVideoAd();
    ads.ShowDisplayRewardedAd();
    EXPECT_TRUE(network.isShowing(AdKind::Rewarded));
    ads.ShowInterstitialAd();
    EXPECT_TRUE(network.isShowing(AdKind::Interstitial));
    // One for each of the four calls: two videos, the rewarded advert and the interstitial. None
    // waits for another to close.
    EXPECT_EQ(network.onScreen().size(), 4u);
    EXPECT_EQ(coins(), 0);
}

TEST_F(AdsManagerTest, RewardAmountIsLoggedInItsPlainNumberForm) {
    auto& ads = start();
    ads.HandleUserEarnedReward({"gems", 2.5});
    // Neither padded with zeros nor rounded: 2.5 stays "2.5", as the whole amount in an earlier
    // test reads "10".
    EXPECT_TRUE(capture->hasLine("HandleRewardedAdRewarded event received for 2.5 gems"));
}

TEST_F(AdsManagerTest, EventsForADestroyedManagerAreDropped) {
    auto& ads = start();
    ads.ShowAds();
    // Destroyed while its interstitial is still showing, so the close event arrives with no
    // manager left to handle it.
    ads.object().destroy();
    showLength();
    EXPECT_FALSE(capture->hasLine("HandleAdClosed event received"));
}

} // namespace
} // namespace sr
