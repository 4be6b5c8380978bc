#pragma once
// The display-ad SDK stand-in: banners, interstitials and rewarded adverts on
// the simulated ad network. A loaded banner shows itself at once; the others
// show when asked and only when loaded. Events arrive in later frames.
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/ad_event.h"
#include "platform/ads/ad_network.h"

namespace sr {

enum class BannerSize { SmartFullWidth };
enum class BannerPosition { Top, Bottom };

// A load request; the game sends them empty.
struct AdRequest {};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Banner and interstitial events.
struct DisplayAdEvents {
    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;
    AdEvent<> opening;
    AdEvent<> closed;
    AdEvent<> leavingApplication;
};

class DisplayBanner : public std::enable_shared_from_this<DisplayBanner> {
public:
    DisplayBanner(AdNetwork& network, std::string unitId, BannerSize size, BannerPosition position);
    DisplayAdEvents events;

    void load(const AdRequest& request);
    void destroy();
    // A tap on the shown banner: its overlay opens, leaves for the advertiser and closes.
    void click();

    const std::string& unitId() const { return unitId_; }
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool isShowing() const { return screenId_ != 0; }
    bool isDestroyed() const { return destroyed_; }

private:
    AdNetwork& network_;
    std::string unitId_;
    BannerSize size_;
    BannerPosition position_;
    int screenId_ = 0;
    bool destroyed_ = false;
};

// Rewarded advert events: a show can fail, and one seen to the end earns its reward.
struct RewardedAdEvents {
    AdEvent<> loaded;
    AdEvent<const std::string&> failedToLoad;
    AdEvent<> opening;
    AdEvent<const std::string&> failedToShow;
    AdEvent<const AdReward&> userEarnedReward;
    AdEvent<> closed;
};

// An advert that covers the screen when asked: shown only once loaded, and once.
template <class Events>
class FullScreenAdvert : public std::enable_shared_from_this<FullScreenAdvert<Events>> {
public:
    FullScreenAdvert(AdNetwork& network, AdKind kind, std::string unitId)
        : network_(network), kind_(kind), unitId_(std::move(unitId)) {}
    Events events;

    void load(const AdRequest& request);
    bool isLoaded() const { return loaded_; }
    const std::string& unitId() const { return unitId_; }

protected:
    // True for a loaded advert, which has to load again before it shows again.
    bool takeLoaded() { return std::exchange(loaded_, false); }

    AdNetwork& network_;

private:
    AdKind kind_;
    std::string unitId_;
    bool loaded_ = false;
};

class DisplayInterstitial : public FullScreenAdvert<DisplayAdEvents> {
public:
    DisplayInterstitial(AdNetwork& network, std::string unitId);
    void show();
};

class DisplayRewarded : public FullScreenAdvert<RewardedAdEvents> {
public:
    DisplayRewarded(AdNetwork& network, std::string unitId);
    void show();
};

// The SDK itself, one per engine.
class DisplayAds {
public:
    explicit DisplayAds(Engine& engine);

    void initialise(const std::string& appId);
    const std::string& appId() const { return appId_; }

    std::shared_ptr<DisplayBanner> createBanner(const std::string& unitId, BannerSize size, BannerPosition position);
    std::shared_ptr<DisplayInterstitial> createInterstitial(const std::string& unitId);
    std::shared_ptr<DisplayRewarded> createRewarded(const std::string& unitId);

private:
    AdNetwork& network_;
    std::string appId_;
};

} // namespace sr
