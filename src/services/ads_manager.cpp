/*
 * Drives two advert SDKs through one manager and reports their events to the log. Start-up
 * initialises both SDKs and requests an interstitial and a rewarded advert; the show methods then
 * use whichever is loaded, and the closed events request the next. SDK callbacks go through
 * handler(), which holds a Ref to the manager instead of a bare pointer. Account ids must be set
 * through useAccounts before the first frame, since start-up passes them to the SDKs.
 */
#include "services/ads_manager.h"

#include "platform/core/engine.h"
#include "platform/core/statics.h"
#include "state/coins.h"

namespace sr {

Ref<AdsManager> AdsManager::instance;

namespace {

// The constant exists for its initialiser, which registers the reset; a new run then begins with
// no manager, and the first one to start can claim instance.
const bool instanceResets = onNewRun([] { AdsManager::instance = {}; });

constexpr int kRewardedCoins = 50;

// An SDK event handler that calls the manager only while it lives.
template <class... Args>
std::function<void(Args...)> handler(AdsManager& manager, void (AdsManager::*handle)(Args...)) {
    // The SDK may call back long after the request. The Ref is captured by value and resolved at
    // each call, so an event for a destroyed manager is dropped.
    return [self = Ref<AdsManager>(manager), handle](Args... args) {
        if (auto* m = self.tryGet()) (m->*handle)(args...);
    };
}

} // namespace

DisplayAds& AdsManager::displayAds() const { return engine().service<DisplayAds>(); }
VideoAds& AdsManager::videoAds() const { return engine().service<VideoAds>(); }

// Only copies the ids. Calling it after onBeforeFirstFrame does not initialise the SDKs again;
// later requests would merely use the new banner, interstitial and rewarded ids.
void AdsManager::useAccounts(const AdAccounts& accounts) {
    androidID = accounts.androidID;
    iOSID = accounts.iOSID;
    appId = accounts.appId;
    bannerID = accounts.bannerID;
    interstitialID = accounts.interstitialID;
    rewardedVideoID = accounts.rewardedVideoID;
    nativeBannerID = accounts.nativeBannerID;
}

void AdsManager::onBeforeFirstFrame() {
    // A first scene loaded again brings a second manager. It removes its own object and returns
    // before touching the SDKs, so they are not initialised twice and the adverts already loading
    // stay with the first.
    if (instance) {
        object().destroy();
        return;
    }
    instance = *this;
    videoAds().initialise(androidID);
    displayAds().initialise(appId);
    // Both requests follow the SDK initialisation and come early because a show method does not
    // wait: it uses an advert only if it has finished loading by then.
    RequestInterstitial();
    RewardedVideo_AdRequest();
    engine().keepAcrossLoads(object());
}

// ---- what the game asks for -------------------------------------------------

void AdsManager::Show_Banner() { RequestBanner(); }

void AdsManager::Destroy_Banner() {
    // The pointer is null until a banner has first been requested, so destroying one before that
    // does nothing.
    if (bannerView) bannerView->destroy();
}

void AdsManager::ShowAds() {
    // The pointer test comes first because isLoaded can only be asked of an existing interstitial.
    // One that is still loading counts as absent, and the video placement is used instead.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
    else videoAds().show(placementId);
}

void AdsManager::ShowRewardedAd() {
    // The video result handler only logs how the advert ended; it takes no part in the payment
    // below.
    if (videoAds().isReady(RewardedPlacementId))
        videoAds().show(RewardedPlacementId, handler(*this, &AdsManager::HandleShowResultForRewardedVideo));
    else if (rewardedAd && rewardedAd->isLoaded())
        rewardedAd->show();
    else
        return;
    // Reached from both show branches. When neither SDK has a rewarded advert ready, the return
    // above leaves the balance as it was: 120 coins stay 120, whereas a shown advert makes them
    // 170.
    coins::add(engine().prefs(), kRewardedCoins);
}

// ---- requests -------------------------------------------------------------------

void AdsManager::attachDisplayHandlers(DisplayAdEvents& events) {
    // Banner and interstitial share these five handlers, so the log lines do not tell which of the
    // two raised an event.
    events.loaded.subscribe(handler(*this, &AdsManager::HandleOnAdLoaded));
    events.failedToLoad.subscribe(handler(*this, &AdsManager::HandleOnAdFailedToLoad));
    events.opening.subscribe(handler(*this, &AdsManager::HandleOnAdOpened));
    events.closed.subscribe(handler(*this, &AdsManager::HandleOnAdClosed));
    events.leavingApplication.subscribe(handler(*this, &AdsManager::HandleOnAdLeavingApplication));
}

void AdsManager::RequestBanner() {
    bannerView = displayAds().createBanner(bannerID, BannerSize::SmartFullWidth, BannerPosition::Top);
    // Handlers are attached before load, so that an event raised as soon as loading starts still
    // finds them.
    attachDisplayHandlers(bannerView->events);
    bannerView->load(AdRequest{});
}

void AdsManager::RequestInterstitial() {
    // Replaces the previous interstitial. Until the new one has loaded, ShowAds takes its video
    // branch and ShowInterstitialAd does nothing.
    interstitial = displayAds().createInterstitial(interstitialID);
    attachDisplayHandlers(interstitial->events);
    interstitial->load(AdRequest{});
}

void AdsManager::RewardedVideo_AdRequest() {
    // A fresh object is made for each request, so its events start without subscribers and all six
    // handlers have to be attached again.
    rewardedAd = displayAds().createRewarded(rewardedVideoID);
    auto& events = rewardedAd->events;
    events.loaded.subscribe(handler(*this, &AdsManager::HandleRewardedAdLoaded));
    events.failedToLoad.subscribe(handler(*this, &AdsManager::HandleRewardedAdFailedToLoad));
    events.opening.subscribe(handler(*this, &AdsManager::HandleRewardedAdOpening));
    events.failedToShow.subscribe(handler(*this, &AdsManager::HandleRewardedAdFailedToShow));
    events.userEarnedReward.subscribe(handler(*this, &AdsManager::HandleUserEarnedReward));
    events.closed.subscribe(handler(*this, &AdsManager::HandleRewardedAdClosed));
    rewardedAd->load(AdRequest{});
}

// ---- single steps -----------------------------------------------------------------

void AdsManager::ShowBannerAd() { RequestBanner(); }

void AdsManager::DestroyBannerAd() { Destroy_Banner(); }

void AdsManager::ShowInterstitialAd() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

// Shows the advert without adding coins; the payment belongs to ShowRewardedAd alone.
void AdsManager::ShowDisplayRewardedAd() {
    if (rewardedAd && rewardedAd->isLoaded()) rewardedAd->show();
}

void AdsManager::ShowVideoAd() {
    // Unlike ShowAds, this has no second SDK to turn to: if the placement is not ready, the click
    // has no effect.
    if (videoAds().isReady(placementId)) videoAds().show(placementId);
}

void AdsManager::ShowRewardedVideoAd() {
    if (videoAds().isReady(RewardedPlacementId))
        videoAds().show(RewardedPlacementId, handler(*this, &AdsManager::HandleShowResultForRewardedVideo));
}

// ---- SDK events ---------------------------------------------------------------------

void AdsManager::HandleOnAdLoaded() { engine().log().info("HandleAdLoaded event received"); }

void AdsManager::HandleOnAdFailedToLoad(const std::string& message) {
    engine().log().info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleOnAdOpened() { engine().log().info("HandleAdOpened event received"); }

void AdsManager::HandleOnAdClosed() {
    engine().log().info("HandleAdClosed event received");
    // Closing is the moment to start loading the next interstitial, so that a later ShowAds can
    // find one ready. The shared handler means a closing banner starts this request too.
    RequestInterstitial();
}

void AdsManager::HandleOnAdLeavingApplication() { engine().log().info("HandleAdLeavingApplication event received"); }

void AdsManager::HandleRewardedAdLoaded() { engine().log().info("HandleRewardedAdLoaded event received"); }

void AdsManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    engine().log().info("HandleRewardedAdFailedToLoad event received with message: " + message);
    RewardedVideo_AdRequest();
}

void AdsManager::HandleRewardedAdOpening() { engine().log().info("HandleRewardedAdOpening event received"); }

void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine().log().info("HandleRewardedAdFailedToShow event received with message: " + message);
    // An advert that could not be shown is replaced by a new request instead of being offered
    // again.
    RewardedVideo_AdRequest();
}

void AdsManager::HandleUserEarnedReward(const AdReward& reward) {
    // The SDK's own amount and type are only logged. Adding coins here as well would pay a second
    // time for an advert started by ShowRewardedAd.
    engine().log().info("HandleRewardedAdRewarded event received for " + formatNumber(reward.amount) + " " +
                        reward.type);
}

void AdsManager::HandleRewardedAdClosed() {
    engine().log().info("HandleRewardedAdClosed event received");
    // Loads the next rewarded advert once this one is closed, whether or not the reward was
    // earned.
    RewardedVideo_AdRequest();
}

void AdsManager::HandleShowResultForRewardedVideo(VideoResult result) {
    switch (result) {
    case VideoResult::Finished: engine().log().info("The ad was successfully shown."); break;
    case VideoResult::Skipped: engine().log().info("The ad was skipped before reaching the end."); break;
    case VideoResult::Failed: engine().log().error("The ad failed to be shown."); break;
    }
}

// Operations are registered under string names, separate from the method names. Renaming a method
// leaves its string as it was, and changing a string breaks whatever looks the operation up by it.
void AdsManager::inspect(Inspector& in) {
    in.field("androidID", androidID);
    in.field("iOSID", iOSID);
    in.field("RewardedPlacementId", RewardedPlacementId);
    in.field("placementId", placementId);
    in.field("appId", appId);
    in.field("bannerID", bannerID);
    in.field("interstitialID", interstitialID);
    in.field("rewardedVideoID", rewardedVideoID);
    in.field("nativeBannerID", nativeBannerID);
    in.operation("Show_Banner", [this] { Show_Banner(); });
    in.operation("Destroy_Banner", [this] { Destroy_Banner(); });
    in.operation("ShowAds", [this] { ShowAds(); });
    in.operation("ShowRewardedAd", [this] { ShowRewardedAd(); });
    in.operation("RequestBanner", [this] { RequestBanner(); });
    in.operation("RequestInterstitial", [this] { RequestInterstitial(); });
    in.operation("RewardedVideo_AdRequest", [this] { RewardedVideo_AdRequest(); });
    in.operation("Init_IDs", [this] { Init_IDs(); });
    in.operation("ShowBannerAd", [this] { ShowBannerAd(); });
    in.operation("DestroyBannerAd", [this] { DestroyBannerAd(); });
    in.operation("ShowInterstitialAd", [this] { ShowInterstitialAd(); });
    in.operation("ShowDisplayRewardedAd", [this] { ShowDisplayRewardedAd(); });
    in.operation("ShowVideoAd", [this] { ShowVideoAd(); });
    in.operation("ShowRewardedVideoAd", [this] { ShowRewardedVideoAd(); });
}

} // namespace sr
