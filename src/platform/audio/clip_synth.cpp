/*
 * Computes mono samples at kSampleRate and wraps them in clips. Each of the three makers starts
 * its own Noise from the same seed, so a clip depends only on the arguments it was made with.
 * melody() gives each note its own envelope, glide() moves one tone between two pitches, and
 * crack() adds up decaying noise, a low tone and a late echo.
 */
#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sr::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kAttackSeconds = 0.005;

// Deterministic noise, so every run makes the same clips.
class Noise {
public:
    float next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on each
        // run.
        state_ = state_ * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly; dividing by 2^24 and scaling gives a value from
        // -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x5eed;
};

float waveAt(Wave wave, double phase, Noise& noise) {
    // Phase counts whole cycles, so only its fraction matters: 2.25 is a quarter of the way
    // through a wave.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
    // Falls from 1 at p = 0 to -1 at p = 0.5, then climbs back.
    case Wave::Triangle: return static_cast<float>(4.0 * std::fabs(p - 0.5) - 1.0);
    case Wave::Noise: return noise.next();
    }
    return 0.0f;
}

float envelope(double t, double decaySeconds) {
    // The rise from silence takes 5 ms, about 110 samples, and avoids a click at the start of a
    // note.
    const double attack = std::min(1.0, t / kAttackSeconds);
    // The lower limit of 1 ms keeps a decay of zero from dividing by zero.
    return static_cast<float>(attack * std::exp(-t / std::max(decaySeconds, 1e-3)));
}

// A negative length counts as 0, since it could not be converted to an unsigned count; 0.5 s gives
// 11025 samples.
std::size_t sampleCount(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate); }

} // namespace

AudioClipRef melody(const std::string& name, const std::vector<Note>& notes, Wave wave, double decaySeconds) {
    std::vector<float> samples;
    Noise noise;
    for (const auto& note : notes) {
        const std::size_t count = sampleCount(note.seconds);
        for (std::size_t i = 0; i < count; ++i) {
            // Time restarts with each note, so each gets its own attack. A rest still adds its
            // samples, all zero.
            const double t = static_cast<double>(i) / kSampleRate;
            const float value = note.frequency > 0 ? waveAt(wave, note.frequency * t, noise) : 0.0f;
            samples.push_back(0.5f * value * envelope(t, decaySeconds));
        }
    }
    return std::make_shared<AudioClip>(name, kSampleRate, std::move(samples));
}

AudioClipRef glide(const std::string& name, double fromHz, double toHz, double seconds, double roughness) {
    const std::size_t count = sampleCount(seconds);
    std::vector<float> samples(count);
    Noise noise;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        // The phase is summed step by step because the frequency changes with each sample; this
        // keeps the wave continuous while the pitch moves.
        phase += (fromHz + (toHz - fromHz) * along) / kSampleRate;
        const double tone = waveAt(Wave::Sine, phase, noise);
        // The noise is scaled by the size of the tone, so it pulses with it: roughness 0 is the
        // pure tone, 1 only the pulsing noise.
        const double mixed = (1.0 - roughness) * tone + roughness * noise.next() * std::fabs(tone);
        // Fades in over the first twentieth and out over the last tenth: 0.025 of the way along,
        // the level is half.
        const double fade = std::min(1.0, std::min(along * 20.0, (1.0 - along) * 10.0));
        samples[i] = static_cast<float>(0.5 * mixed * fade);
    }
    return std::make_shared<AudioClip>(name, kSampleRate, std::move(samples));
}

AudioClipRef crack(const std::string& name, double seconds) {
    Noise noise;
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    std::vector<float> samples(count);
    const double echoAt = 0.12;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float snap = noise.next() * static_cast<float>(std::exp(-t / 0.012));
        const float thump = static_cast<float>(std::sin(kTwoPi * 70.0 * t) * std::exp(-t / 0.06));
        const double late = t - echoAt;
        const float echo = late > 0 ? noise.next() * 0.25f * static_cast<float>(std::exp(-late / 0.08)) : 0.0f;
        // Snap and thump together can pass 1 shortly after the start, so the sum is limited to the
        // sample range.
        samples[i] = std::clamp(0.9f * snap + 0.6f * thump + echo, -1.0f, 1.0f);
    }
    return std::make_shared<AudioClip>(name, kSampleRate, std::move(samples));
}

} // namespace sr::synth
