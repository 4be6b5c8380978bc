/*
 * Plays the mixer's voices through an SDL audio device. The engine's thread adds, changes and
 * removes entries in playing_, while SDL's thread calls fill, which hands its buffer to mix;
 * mutex_ guards the list they share. Each entry keeps its own read position, so one clip can sound
 * in several voices at once.
 */
#include "platform/window/sdl_audio_output.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio/clip_synth.h"

namespace sr {

namespace {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// The sound library prints its own complaints on stderr when a machine has no
// sound card; the game says it once itself ("No sound device"). SDL opens the
// same library, so the quiet handler set here is the one it uses.
void quietenAlsa() {
    // Takes the library if it is already loaded, and otherwise loads it. The handle is never
    // closed, so the handler stays in place when SDL opens the library.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsa);
}

void fill(void* self, Uint8* stream, int bytes) {
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    static_cast<SdlAudioOutput*>(self)->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}
} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string& error) {
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Made before the device is opened, because the callback needs its address.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(0));
    SDL_AudioSpec want{};
    want.freq = synth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = fill;
    want.userdata = output.get();
    // With no changes allowed, SDL converts for the hardware itself, and the callback gets exactly
    // the format asked for.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (output->device_ == 0) {
        error = SDL_GetError();
        // The destructor does nothing while device_ is 0, so the subsystem is given back here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; the callback starts to ask for sound here.
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

std::unique_ptr<SdlAudioOutput> makeTestAudioOutput() { return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0)); }

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    // Closed before the members go, since the callback uses the list and its lock.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::voiceStarted(const Voice& voice) {
    if (!voice.clip) return;
    std::lock_guard lock(mutex_);
    playing_.push_back({voice.id, voice.clip, voice.volume, voice.ears, voice.loop, 0});
}

void SdlAudioOutput::voiceChanged(const Voice& voice) {
    std::lock_guard lock(mutex_);
    for (auto& p : playing_)
        if (p.id == voice.id) {
            p.volume = voice.volume;
            p.ears = voice.ears;
        }
}

void SdlAudioOutput::voiceStopped(const Voice& voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(playing_, [&](const Playing& p) { return p.id == voice.id; });
}

void SdlAudioOutput::mix(float* out, int frames) {
    // SDL does not clear the buffer, and the voices are added onto it.
    std::fill_n(out, 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (auto& p : playing_) {
        const auto& samples = p.clip->samples();
        if (samples.empty()) continue;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so a loop can wrap several times within one buffer and a
            // one-shot stops at its last sample.
            if (p.cursor >= samples.size()) {
                if (!p.loop) break;
                p.cursor = 0;
            }
            // Clips have one channel; the ears' gains alone place a voice left or right.
            const float sample = samples[p.cursor++] * p.volume;
            out[2 * i] += sample * p.ears.left;
            out[2 * i + 1] += sample * p.ears.right;
        }
    }
    // One-shots that have run out leave here; loops stay until voiceStopped.
    std::erase_if(playing_, [](const Playing& p) { return !p.loop && p.cursor >= p.clip->samples().size(); });
    // Many voices at once lean into a soft limit instead of clipping hard.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

} // namespace sr
