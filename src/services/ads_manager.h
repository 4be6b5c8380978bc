#pragma once
// The one way the game shows adverts, over two ad SDKs: banners and a
// full-screen advert (display ads first, the video placement as fallback) and a
// rewarded advert that pays 50 coins as soon as one is asked to show (video ads
// first). It keeps an interstitial and a rewarded advert loading in the
// background and lives on a first-scene object that survives scene loads.
#include <memory>
#include <string>

#include "platform/ads/ad_settings.h"
#include "platform/ads/display_ads.h"
#include "platform/ads/video_ads.h"
#include "platform/core/behaviour.h"

namespace sr {

class AdsManager : public Behaviour {
    SR_CLASS(AdsManager)
public:
    static Ref<AdsManager> instance;

    std::string androidID;
    std::string iOSID;
    std::string RewardedPlacementId = "rewardedVideo";
    std::string placementId = "video";
    std::string appId;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedVideoID;
    std::string nativeBannerID;
    std::shared_ptr<DisplayBanner> bannerView;
    std::shared_ptr<DisplayInterstitial> interstitial;
    std::shared_ptr<DisplayRewarded> rewardedAd;

    // Scene set-up: the ids of the game's ad accounts.
    void useAccounts(const AdAccounts& accounts);

    void Show_Banner();
    void Destroy_Banner();
    void ShowAds();
    void ShowRewardedAd();

    void RequestBanner();
    void RequestInterstitial();
    void RewardedVideo_AdRequest();
    void Init_IDs() {}

    // Single steps of one SDK, for controls.
    void ShowBannerAd();
    void DestroyBannerAd();
    void ShowInterstitialAd();
    void ShowDisplayRewardedAd();
    void ShowVideoAd();
    void ShowRewardedVideoAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const AdReward& reward);
    void HandleRewardedAdClosed();
    void HandleShowResultForRewardedVideo(VideoResult result);

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    void attachDisplayHandlers(DisplayAdEvents& events);
    DisplayAds& displayAds() const;
    VideoAds& videoAds() const;
};

} // namespace sr
