#pragma once
// The mixer: every voice sounding now, started and stopped by audio sources.
// It keeps the voice list itself, so with the silent output of headless runs
// tests can still ask what plays. A voice that does not loop ends once its
// clip's length has passed on the unscaled clock (audio ignores time scale).
//
// A voice from a scene object is heard from where that object stands, frame
// by frame: louder in the ear on its side of the listener, quieter with
// distance. Until someone listens (headless runs never do), every voice is
// heard in the middle at its own volume.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"

namespace sr {

class Engine;
class SceneObject;

using VoiceId = std::uint64_t;

// How loud a voice is in each ear, over its volume.
struct Ears {
    float left = 1.0f, right = 1.0f;
    bool operator==(const Ears&) const = default;
};

// The one who hears: the eye of the view on screen and its right hand.
struct Listener {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// Full volume within kFullVolumeWithin metres, falling with distance to no
// less than kFarthestGain; the ear away from the source keeps at least
// 1 - kSeparation.
inline constexpr float kFullVolumeWithin = 8.0f, kFarthestGain = 0.2f, kSeparation = 0.8f;
Ears earsFor(const Listener& listener, const glm::vec3& source);

struct Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    double startedAt = 0.0; // unscaled seconds
    Ref<const SceneObject> from{}; // where it is heard from; empty: in the middle (music, clicks)
    Ears ears{};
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

    VoiceId start(AudioClipRef clip, float volume, bool loop, Ref<const SceneObject> from = {});
    void stop(VoiceId id);
    void setVolume(VoiceId id, float volume);
    bool sounding(VoiceId id) const;
    // Voices sounding now, in start order.
    std::vector<Voice> voices() const;

    void setOutput(std::unique_ptr<AudioOutput> output);
    // Where the voices are heard from, from the next frame on.
    void setListener(const Listener& listener) { listener_ = listener; }

private:
    bool ended(const Voice& voice) const;
    void retireEnded();
    Ears earsOf(const Voice& voice) const;
    void placeVoices();

    Engine& engine_;
    std::unique_ptr<AudioOutput> output_ = std::make_unique<SilentOutput>();
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
    std::optional<Listener> listener_;
};

} // namespace sr
