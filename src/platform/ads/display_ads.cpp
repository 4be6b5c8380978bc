/*
 * Runs display adverts over the simulated network. A load request goes through one shared helper,
 * which answers through the advert's own events. A filled banner goes on screen by itself, while a
 * filled full-screen advert only sets a flag that a later show() uses up. Pending callbacks hold a
 * shared pointer to their advert, so an advert must be owned by a shared_ptr, as the create
 * methods arrange.
 */
#include "platform/ads/display_ads.h"

#include "platform/core/engine.h"

namespace sr {

namespace {

// Loads an advert (kept alive until it has heard back) and reports through its events.
void loadAdvert(AdNetwork& network, AdKind kind, std::shared_ptr<const void> advert, AdEvent<>& loaded,
                AdEvent<const std::string&>& failed, std::function<void()> onFill) {
    // The events are captured by reference. They are members of the advert, so the pointer stored
    // beside them keeps them valid until the network answers.
    network.load(kind, [advert = std::move(advert), &loaded, &failed, onFill = std::move(onFill)](const AdFill& fill) {
        if (!fill.loaded) return failed.fire(fill.message);
        // State changes before the event fires, so a loaded handler of a full-screen advert finds
        // isLoaded() true and can call show() at once.
        onFill();
        loaded.fire();
    });
}

} // namespace

// ---- banner ---------------------------------------------------------------

DisplayBanner::DisplayBanner(AdNetwork& network, std::string unitId, BannerSize size, BannerPosition position)
    : network_(network), unitId_(std::move(unitId)), size_(size), position_(position) {}

void DisplayBanner::load(const AdRequest&) {
    auto self = shared_from_this();
    loadAdvert(network_, AdKind::Banner, self, events.loaded, events.failedToLoad, [this, self] {
        // A fill that arrives after destroy() puts nothing up, though loaded still fires. A
        // repeated load keeps the id already held, so there is only one to take down.
        if (!destroyed_ && !screenId_) screenId_ = network_.putOnScreen(AdKind::Banner, unitId_);
    });
}

void DisplayBanner::destroy() {
    destroyed_ = true;
    // The id is reset to 0 before the network call runs, so a second destroy() takes nothing down
    // again.
    if (screenId_) network_.takeOffScreen(std::exchange(screenId_, 0));
}

void DisplayBanner::click() {
    if (!screenId_) return;
    auto self = shared_from_this();
    network_.later([self] {
        self->events.opening.fire();
        self->events.leavingApplication.fire();
    });
    network_.showClickThrough(unitId_, [self] { self->events.closed.fire(); });
}

// ---- full-screen adverts ----------------------------------------------------

template <class Events>
void FullScreenAdvert<Events>::load(const AdRequest&) {
    auto self = this->shared_from_this();
    loadAdvert(network_, kind_, self, events.loaded, events.failedToLoad, [this, self] { loaded_ = true; });
}

// The template's load() is defined in this source file, so it is instantiated here for the code
// that links against it.
template class FullScreenAdvert<DisplayAdEvents>;
template class FullScreenAdvert<RewardedAdEvents>;

DisplayInterstitial::DisplayInterstitial(AdNetwork& network, std::string unitId)
    : FullScreenAdvert(network, AdKind::Interstitial, std::move(unitId)) {}

void DisplayInterstitial::show() {
    if (!takeLoaded()) return;
    auto self = shared_from_this();
    network_.later([self] { self->events.opening.fire(); });
    network_.showFullScreen(AdKind::Interstitial, unitId(), [self] { self->events.closed.fire(); });
}

DisplayRewarded::DisplayRewarded(AdNetwork& network, std::string unitId)
    : FullScreenAdvert(network, AdKind::Rewarded, std::move(unitId)) {}

void DisplayRewarded::show() {
    // The loaded flag is used up before the outcome is looked at, so a show that fails also needs
    // a new load().
    if (!takeLoaded()) return;
    auto self = shared_from_this();
    const auto& sim = network_.settings().simulation;
    if (sim.rewardedOutcome == AdOutcome::Failed) {
        network_.later([self, message = sim.showFailureMessage] { self->events.failedToShow.fire(message); });
        return;
    }
    network_.later([self] { self->events.opening.fire(); });
    // Outcome and reward are copied now and stay fixed while the advert is up. With the default
    // settings the player earns 10 coins, then closed fires; a skipped advert fires closed alone.
    const bool earns = sim.rewardedOutcome == AdOutcome::Finished;
    const AdReward reward{sim.rewardType, sim.rewardAmount};
    network_.showFullScreen(AdKind::Rewarded, unitId(), [self, earns, reward] {
        if (earns) self->events.userEarnedReward.fire(reward);
        self->events.closed.fire();
    });
}

// ---- SDK ------------------------------------------------------------------

DisplayAds::DisplayAds(Engine& engine) : network_(engine.service<AdNetwork>()) {}

void DisplayAds::initialise(const std::string& appId) {
    appId_ = appId;
    network_.log("Display ads initialised with application id " + appId);
}

std::shared_ptr<DisplayBanner> DisplayAds::createBanner(const std::string& unitId, BannerSize size,
                                                        BannerPosition position) {
    return std::make_shared<DisplayBanner>(network_, unitId, size, position);
}

std::shared_ptr<DisplayInterstitial> DisplayAds::createInterstitial(const std::string& unitId) {
    return std::make_shared<DisplayInterstitial>(network_, unitId);
}

std::shared_ptr<DisplayRewarded> DisplayAds::createRewarded(const std::string& unitId) {
    return std::make_shared<DisplayRewarded>(network_, unitId);
}

} // namespace sr
