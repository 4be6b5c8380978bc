#include "platform/audio/audio_mixer.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    engine.addSystem(Phase::Present, [this] { retireEnded(); });
}

VoiceId AudioMixer::start(AudioClipRef clip, float volume, bool loop) {
    Voice voice{next_++, std::move(clip), volume, loop, engine_.clock().unscaledTime()};
    voices_.push_back(voice);
    output_->voiceStarted(voice);
    return voice.id;
}

void AudioMixer::stop(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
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
    std::vector<VoiceId> done;
    for (const auto& v : voices_)
        if (ended(v)) done.push_back(v.id);
    for (auto id : done) stop(id);
}

void AudioMixer::setOutput(std::unique_ptr<AudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<SilentOutput>();
    for (const auto& v : voices_) output_->voiceStarted(v);
}

} // namespace sr
