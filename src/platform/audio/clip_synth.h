#pragma once
// A small synthesiser, so the game's clips are made at start-up instead of
// shipping as sound files.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sr::synth {

inline constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Triangle, Noise };

// One note; a frequency of 0 rests for its length.
struct Note {
    double frequency;
    double seconds;
};

// Notes one after another, each with a quick attack and a decay of decaySeconds.
AudioClipRef melody(const std::string& name, const std::vector<Note>& notes, Wave wave, double decaySeconds);
// One sound gliding from one pitch to another, roughened by noise (0..1): groans, cries.
AudioClipRef glide(const std::string& name, double fromHz, double toHz, double seconds, double roughness);

// A gunshot: a sharp crack of noise over a low thump, both dying in a moment,
// with a faint echo after.
AudioClipRef crack(const std::string& name, double seconds);

} // namespace sr::synth
