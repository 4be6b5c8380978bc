#pragma once
// The video-ad SDK stand-in: placements that fetch their video after
// initialisation and again after each show, answer is-ready at once, and
// report a show's result in a later frame. Showing a placement that is not
// ready does no harm: nothing shows, and a result callback hears Failed.
#include <functional>
#include <map>
#include <string>

#include "platform/ads/ad_network.h"

namespace sr {

enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

class VideoAds {
public:
    explicit VideoAds(Engine& engine);

    void initialise(const std::string& gameId);
    const std::string& gameId() const { return gameId_; }
    bool isReady(const std::string& placement) const;
    void show(const std::string& placement);
    void show(const std::string& placement, std::function<void(VideoResult)> result);

private:
    void fetch(const std::string& placement);

    AdNetwork& network_;
    std::string gameId_;
    std::map<std::string, bool> ready_;
};

} // namespace sr
