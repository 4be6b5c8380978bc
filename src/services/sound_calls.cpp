/*
 * Both calls fetch the clip table first, then the sound manager, whose lookup may create it on
 * first request; neither pointer is kept beyond the call.
 */
#include "services/sound_calls.h"

#include "services/audio_clips_source.h"
#include "services/sound_manager.h"

namespace sr {

void playClick() {
    auto* clips = AudioClipsSource::Instance.tryGet();
    if (auto* sound = SoundManager::Instance(); sound && clips) sound->PlayEffect(clips->PlayButtonClick);
}

void playMusic(AudioClipRef AudioClipsSource::*clip) {
    auto* clips = AudioClipsSource::Instance.tryGet();
    if (auto* sound = SoundManager::Instance(); sound && clips) sound->PlayBackgroundMusic(clips->*clip);
}

} // namespace sr
