#pragma once
// The mixer: every voice sounding now, started and stopped by audio sources.
// It keeps the voice list itself, so with the silent output of headless runs
// tests can still ask what plays. A voice that does not loop ends once its
// clip's length has passed on the unscaled clock (audio ignores time scale).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sr {

class Engine;

using VoiceId = std::uint64_t;

struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    double startedAt = 0.0; // unscaled seconds
};

// Where voices are heard. The window build adds one that feeds the sound device.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void voiceStarted(const Voice&) {}
    virtual void voiceChanged(const Voice&) {}
    virtual void voiceStopped(const Voice&) {}
};

// Hears nothing: headless runs, tests.
class SilentOutput : public AudioOutput {};

class AudioMixer {
public:
    explicit AudioMixer(Engine& engine);

    VoiceId start(AudioClipRef clip, float volume, bool loop);
    void stop(VoiceId id);
    void setVolume(VoiceId id, float volume);
    bool sounding(VoiceId id) const;
    // Voices sounding now, in start order.
    std::vector<Voice> voices() const;

    void setOutput(std::unique_ptr<AudioOutput> output);

private:
    bool ended(const Voice& voice) const;
    void retireEnded();

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_ = std::make_unique<SilentOutput>();
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

} // namespace sr
