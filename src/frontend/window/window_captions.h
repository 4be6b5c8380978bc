#pragma once
// Captions for sound cues: the mixer's voices pass through to the real
// output, and the cues among them (a groan, the rifle, the jingles) are kept
// for a few seconds so the overlay can write them on screen.
#include <deque>
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"

namespace sr {

class CaptionedOutput : public AudioOutput {
public:
    CaptionedOutput(Engine& engine, std::unique_ptr<AudioOutput> inner) : engine_(engine), inner_(std::move(inner)) {}

    void voiceStarted(const Voice& voice) override;
    void voiceChanged(const Voice& voice) override { inner_->voiceChanged(voice); }
    void voiceStopped(const Voice& voice) override { inner_->voiceStopped(voice); }

    // The captions heard in the last few seconds, oldest first.
    std::deque<std::string> recent() const;

private:
    struct Heard {
        std::string text;
        double at;
    };
    Engine& engine_;
    std::unique_ptr<AudioOutput> inner_;
    std::deque<Heard> heard_;
};

// The caption of a clip, or empty for clips that are not cues (music).
std::string captionFor(const std::string& clipName);

} // namespace sr
