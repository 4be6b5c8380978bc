/*
 * Turns calls on one source into mixer voices. It holds the id of the assigned clip's voice, 0 for
 * none, and a list of ids for the overlays, while the mixer decides when each has ended. An id can
 * therefore outlast its voice; the mixer finds no match for it and does nothing.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

AudioMixer& AudioSource::mixer() const { return engine().service<AudioMixer>(); }

Ref<const SceneObject> AudioSource::heardFrom() const {
    return positional ? Ref<const SceneObject>(object()) : Ref<const SceneObject>();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!isDestroyed() && (main_ || !overlays_.empty())) {
        mixer().setVolume(main_, volume_);
        for (auto id : overlays_) mixer().setVolume(id, volume_);
    }
}

void AudioSource::setEnabled(bool enabled) {
    // Setting the same state again returns here, so enabling an enabled source does not restart
    // its clip.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) stop();
    else if (clip_) play();
}

void AudioSource::play() {
    // The earlier voice is stopped before the checks, so play() without a clip still silences it.
    // Overlays are left alone.
    if (main_) mixer().stop(std::exchange(main_, 0));
    if (!enabled_ || !clip_) return;
    main_ = mixer().start(clip_, volume_, loop_, heardFrom());
}

void AudioSource::playOneShot(AudioClipRef clip) {
    if (!enabled_ || !clip) return;
    // Overlays that have ended are dropped here, which keeps the list from growing with every
    // shot.
    std::erase_if(overlays_, [this](VoiceId id) { return !mixer().sounding(id); });
    overlays_.push_back(mixer().start(std::move(clip), volume_, false, heardFrom()));
}

void AudioSource::stop() {
    // With no voices there is nothing to stop, and the mixer is not even looked up.
    if (!main_ && overlays_.empty()) return;
    auto& m = mixer();
    if (main_) m.stop(std::exchange(main_, 0));
    for (auto id : overlays_) m.stop(id);
    overlays_.clear();
}

bool AudioSource::isPlaying() const {
    if (!main_ && overlays_.empty()) return false;
    const auto& m = mixer();
    return (main_ && m.sounding(main_)) ||
           std::any_of(overlays_.begin(), overlays_.end(), [&](VoiceId id) { return m.sounding(id); });
}

std::string AudioSource::playingClips() const {
    if (!main_ && overlays_.empty()) return "";
    std::string names;
    for (const auto& voice : mixer().voices()) {
        const bool ours = voice.id == main_ || std::find(overlays_.begin(), overlays_.end(), voice.id) != overlays_.end();
        if (!ours || !voice.clip) continue;
        const std::string name = voice.clip->name();
        // Voices come in start order, and the assigned one is put in front: overlay a, assigned m,
        // overlay b grow as "a", "m, a", "m, a, b".
        names = voice.id == main_ ? name + (names.empty() ? "" : ", " + names) : names + (names.empty() ? "" : ", ") + name;
    }
    return names;
}

void AudioSource::inspect(Inspector& in) {
    in.field("name", name);
    in.view("clip", [this] { return clip_ ? clip_->name() : std::string("none"); });
    in.view("playing", [this] { return playingClips(); });
    in.field("volume", volume_);
    in.field("loop", loop_);
    in.field("enabled", enabled_);
}

} // namespace sr
