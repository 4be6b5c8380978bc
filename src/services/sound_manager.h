#pragma once
// All music and interface sounds: a looping music channel and an effects
// channel, behind a master switch (kept in the preference store) and separate
// music and effects switches (reset to on every run). Callers ask
// SoundManager::Instance() each time and hand over a clip of AudioClipsSource.
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "services/singleton.h"

namespace sr {

class SoundManager : public Singleton<SoundManager> {
    SR_CLASS(SoundManager)
public:
    bool EnableSounds() const { return _soundEnabled; }
    void EnableSounds(bool value);
    bool MusicEnabled() const { return _musicEnabled; }
    void MusicEnabled(bool value);
    bool EffectsEnabled() const { return _effectEnabled; }
    void EffectsEnabled(bool value);
    void EffectsVolume(float value);
    void MusicVolume(float value);
    AudioClipRef DefaultBGClip() const { return _defaultBGClip; }
    void DefaultBGClip(AudioClipRef clip) { _defaultBGClip = std::move(clip); }

    bool IsEffectsPlaying() const;
    void Play();
    void PlayBackgroundMusic(AudioClipRef _clip);
    void PlayEffect(AudioClipRef _clip);
    void PlayVocal(AudioClipRef _clip);
    void PlayEffect(AudioClipRef _clip, bool status);
    void StopEffect(AudioClipRef _clip);
    void Pause();
    void Resume();
    void PersistSetting();

    // The channels, for whoever needs to look at what plays.
    AudioSource& musicChannel() const { return _BGAudioSource.get(); }
    AudioSource& effectsChannel() const { return _FGAudioSource.get(); }

    void onCreated() override;
    void inspect(Inspector& in) override;

private:
    bool masterOn() const { return _soundEnabled; }

    AudioClipRef _defaultBGClip;
    bool _soundEnabled = true;
    bool _effectEnabled = true;
    bool _musicEnabled = true;
    Ref<AudioSource> _BGAudioSource;
    Ref<AudioSource> _FGAudioSource;
    float _effectsVolume = 0.0f;
    float _musicVolume = 0.0f;
};

} // namespace sr
