/*
 * Keeps a ready flag for each placement, driven by loads on the simulated network: a fetch clears
 * it, a fill sets it, and an empty answer fetches again. A show spends the ready video and starts
 * the next fetch. Pending loads hold a bare this, so the object must outlive them.
 */
#include "platform/ads/video_ads.h"

#include "platform/core/engine.h"

namespace sr {

VideoAds::VideoAds(Engine& engine) : network_(engine.service<AdNetwork>()) {}

void VideoAds::initialise(const std::string& gameId) {
    gameId_ = gameId;
    network_.log("Video ads initialised with game id " + gameId);
    // A placement already in the map is skipped, so a repeated initialise() starts no second chain
    // of loads for it.
    for (const auto& placement : network_.settings().simulation.videoPlacements)
        if (!ready_.count(placement)) fetch(placement);
}

// Unfilled placements keep trying, at the network's paced delay.
void VideoAds::fetch(const std::string& placement) {
    ready_[placement] = false;
    network_.load(AdKind::Video, [this, placement](const AdFill& fill) {
        if (fill.loaded) ready_[placement] = true;
        else fetch(placement);
    });
}

bool VideoAds::isReady(const std::string& placement) const {
    const auto it = ready_.find(placement);
    return it != ready_.end() && it->second;
}

void VideoAds::show(const std::string& placement) {
    show(placement, [](VideoResult) {});
}

void VideoAds::show(const std::string& placement, std::function<void(VideoResult)> result) {
    if (!isReady(placement)) {
        network_.log("Video ads: placement \"" + placement + "\" is not ready; nothing shown");
        network_.later([result] { result(VideoResult::Failed); });
        return;
    }
    const AdOutcome outcome = network_.settings().simulation.videoOutcome;
    // Clears the ready flag before anything is shown, so another show() before the refill hears
    // Failed. A failed outcome uses up the video too.
    fetch(placement);
    if (outcome == AdOutcome::Failed) {
        network_.later([result] { result(VideoResult::Failed); });
        return;
    }
    network_.showFullScreen(AdKind::Video, placement, [result, outcome] {
        result(outcome == AdOutcome::Finished ? VideoResult::Finished : VideoResult::Skipped);
    });
}

} // namespace sr
