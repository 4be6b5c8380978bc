#pragma once
// The mixer's voices, heard: mixed on SDL's audio thread into the sound
// device in stereo, each at its volume times its ears' gains, loops
// wrapping. The engine's thread only changes the voice list, under a lock.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"

namespace sr {

class SdlAudioOutput : public AudioOutput {
public:
    // Null, with the reason, when there is no sound device.
    static std::unique_ptr<SdlAudioOutput> open(std::string& error);
    ~SdlAudioOutput() override;

    void voiceStarted(const Voice& voice) override;
    void voiceChanged(const Voice& voice) override;
    void voiceStopped(const Voice& voice) override;

    // Mixes frames of samples into out, left and right in turn; public for the tests.
    void mix(float* out, int frames);

private:
    struct Playing {
        VoiceId id;
        AudioClipRef clip;
        float volume;
        Ears ears;
        bool loop;
        std::size_t cursor;
    };
    explicit SdlAudioOutput(unsigned device) : device_(device) {}

    unsigned device_;
    std::mutex mutex_;
    std::vector<Playing> playing_;

    friend std::unique_ptr<SdlAudioOutput> makeTestAudioOutput();
};

// An output that is not connected to a device, for mixing in tests.
std::unique_ptr<SdlAudioOutput> makeTestAudioOutput();

} // namespace sr
