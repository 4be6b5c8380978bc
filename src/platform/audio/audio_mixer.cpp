/*
 * Keeps the list of voices and tells the output about each start, change and stop. In the Present
 * phase it first drops the voices that have ended, then works out the ears of those left. An ended
 * voice can stay listed until that phase runs, so sounding() and voices() test ended() themselves.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace sr {

Ears earsFor(const Listener& listener, const glm::vec3& source) {
    const glm::vec3 toward = source - listener.position;
    const float distance = glm::length(toward);
    // Gain is 1 up to 8 m and then 8 / distance: 0.5 at 16 m, and 0.2 from 40 m on.
    const float gain = std::clamp(kFullVolumeWithin / std::max(distance, kFullVolumeWithin), kFarthestGain, 1.0f);
    // A source at the listener's own position has no direction, and dividing by its distance would
    // give NaN; it is heard in the middle.
    const float side = distance > 1e-4f ? glm::dot(toward / distance, listener.right) : 0.0f; // -1 left .. 1 right
    // A source fully to the right has side 1, which leaves the left ear 0.2 of the gain and the
    // right ear all of it.
    return {gain * (1.0f - kSeparation * std::max(side, 0.0f)), gain * (1.0f + kSeparation * std::min(side, 0.0f))};
}

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    engine.addSystem(Phase::Present, [this] {
        retireEnded();
        placeVoices();
    });
}

VoiceId AudioMixer::start(AudioClipRef clip, float volume, bool loop, Ref<const SceneObject> from) {
    Voice voice{next_++, std::move(clip), volume, loop, engine_.clock().unscaledTime(), std::move(from), {}};
    voice.ears = earsOf(voice);
    voices_.push_back(voice);
    output_->voiceStarted(voice);
    return voice.id;
}

void AudioMixer::stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    // Copied because the erase destroys the listed voice before the output is told of it.
    const Voice gone = *it;
    voices_.erase(it);
    output_->voiceStopped(gone);
}

void AudioMixer::setVolume(VoiceId id, float volume) {
    for (auto& v : voices_)
        if (v.id == id) {
            v.volume = volume;
            output_->voiceChanged(v);
        }
}

bool AudioMixer::ended(const Voice& voice) const {
    // A voice without a clip counts as ended even when it loops; one with a clip and loop set
    // never ends by itself.
    if (voice.loop || !voice.clip) return !voice.clip;
    return engine_.clock().unscaledTime() - voice.startedAt >= voice.clip->length() - kTimeEpsilon;
}

bool AudioMixer::sounding(VoiceId id) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id && !ended(v); });
}

std::vector<Voice> AudioMixer::voices() const {
    std::vector<Voice> out;
    for (const auto& v : voices_)
        if (!ended(v)) out.push_back(v);
    return out;
}

void AudioMixer::retireEnded() {
    // The ids are gathered first because stop() erases from voices_, which would break a loop
    // still walking it.
    std::vector<VoiceId> done;
    for (const auto& v : voices_)
        if (ended(v)) done.push_back(v.id);
    for (auto id : done) stop(id);
}

Ears AudioMixer::earsOf(const Voice& voice) const {
    const SceneObject* from = voice.from.tryGet();
    // With no listener, or no object to place it by, a voice keeps the ears it last had.
    if (!listener_ || !from) return voice.ears;
    return earsFor(*listener_, from->position());
}

// Sources move, and so does the one who hears them.
void AudioMixer::placeVoices() {
    if (!listener_) return;
    for (auto& v : voices_) {
        const Ears ears = earsOf(v);
        if (ears == v.ears) continue;
        v.ears = ears;
        output_->voiceChanged(v);
    }
}

void AudioMixer::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
    // A new output knows nothing of the voices already running, so each is announced to it.
    for (const auto& v : voices_) output_->voiceStarted(v);
}

} // namespace sr
