/*
 * Wraps the music and advert calls of the level code; leaving the scene also resets the time
 * scale, which a pause or briefing may have left at 0.
 */
#include "level/play_services.h"

#include "platform/core/engine.h"
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"

namespace sr {

namespace {
// Takes a member function pointer so that one check for a missing manager serves all the advert
// calls here.
void withAds(void (AdsManager::*call)()) {
    if (auto* ads = AdsManager::instance.tryGet()) (ads->*call)();
}
} // namespace

void playLevelMusic() { playMusic(&AudioClipsSource::backgroundMusic); }

void showPanelAds() {
    withAds(&AdsManager::Show_Banner);
    withAds(&AdsManager::ShowAds);
}

void destroyBanner() { withAds(&AdsManager::Destroy_Banner); }

void leavePlayScene(Engine& engine) {
    engine.clock().setTimeScale(1.0);
    destroyBanner();
}

} // namespace sr
