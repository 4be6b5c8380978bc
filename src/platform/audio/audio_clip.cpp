/*
 * Stores a clip's data, raising a sample rate below 1 to 1 so that length() never divides by zero.
 */
#include "platform/audio/audio_clip.h"

namespace sr {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate > 0 ? sampleRate : 1), samples_(std::move(samples)) {}

double AudioClip::length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

} // namespace sr
