#pragma once
// An audio clip: a name and mono samples at a sample rate; its length follows
// from them. Clips are shared and never change once made.
#include <memory>
#include <string>
#include <vector>

namespace sr {

class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    double length() const; // seconds

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

// A clip field or argument; empty means no clip.
using AudioClipRef = std::shared_ptr<const AudioClip>;

} // namespace sr
