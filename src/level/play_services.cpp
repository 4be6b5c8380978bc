#include "level/play_services.h"

#include "platform/core/engine.h"
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/sound_manager.h"

namespace sr {

namespace {
void withAds(void (AdsManager::*call)()) {
    if (auto* ads = AdsManager::instance.tryGet()) (ads->*call)();
}
} // namespace

void playClick() {
    auto* clips = AudioClipsSource::Instance.tryGet();
    if (auto* sound = SoundManager::Instance(); sound && clips) sound->PlayEffect(clips->PlayButtonClick);
}

void playLevelMusic() {
    auto* clips = AudioClipsSource::Instance.tryGet();
    if (auto* sound = SoundManager::Instance(); sound && clips) sound->PlayBackgroundMusic(clips->backgroundMusic);
}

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
