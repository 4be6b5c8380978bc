/*
 * Drives two audio sources on the manager's own object, one for music and one for effects and
 * voice. onCreated makes both, so it has to run before any method that touches a channel. Most
 * play requests pass the master flag first and then replace or add to what their channel plays.
 * The setters change memory and the channels at once, while the stored copy of the master flag
 * changes when PersistSetting runs.
 */
#include "services/sound_manager.h"

#include <algorithm>

#include "platform/text/text.h"
#include "state/pref_keys.h"

namespace sr {

namespace {

// parseSwitch reads this spelling back from the preference store, so the two must change together.
const char* boolText(bool value) { return value ? "True" : "False"; }

// A stored switch reads as a boolean whatever its letter case and blanks.
std::optional<bool> parseSwitch(const std::string& text) {
    std::string t = trim(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    // Other text, such as "1" or an empty string, gives no value; onCreated then keeps its
    // default, and an inspector operation throws.
    return std::nullopt;
}

} // namespace

void SoundManager::onCreated() {
    auto& fg = object().add<AudioSource>();
    fg.name = "(AudioSource)FG";
    _FGAudioSource = fg;
    auto& bg = object().add<AudioSource>();
    bg.name = "(AudioSource)BG";
    _BGAudioSource = bg;
    bg.setVolume(0.7f);

    // The current flag serves as the fallback text, so a first run with nothing stored parses
    // cleanly and logs no warning.
    const std::string stored = engine().prefs().getString(prefkeys::SoundsSettings, boolText(_soundEnabled));
    if (const auto parsed = parseSwitch(stored)) _soundEnabled = *parsed;
    else engine().log().warning("\"" + stored + "\" stored under \"" + prefkeys::SoundsSettings +
                                "\" is not True or False; sound stays on");
}

void SoundManager::EnableSounds(bool value) {
    _soundEnabled = value;
    _BGAudioSource->setEnabled(value);
    _FGAudioSource->setEnabled(value);
}

void SoundManager::MusicEnabled(bool value) {
    _musicEnabled = value;
    _BGAudioSource->setEnabled(value);
}

void SoundManager::EffectsEnabled(bool value) {
    _effectEnabled = value;
    _FGAudioSource->setEnabled(value);
}

void SoundManager::EffectsVolume(float value) {
    // Negative volumes become 0, and there is no upper limit here: -0.5 is sent as 0, 1.5 as 1.5.
    _effectsVolume = std::max(value, 0.0f);
    _FGAudioSource->setVolume(_effectsVolume);
}

void SoundManager::MusicVolume(float value) {
    _musicVolume = std::max(value, 0.0f);
    _BGAudioSource->setVolume(_musicVolume);
}

bool SoundManager::IsEffectsPlaying() const { return _FGAudioSource->isPlaying(); }

void SoundManager::Play() {
    if (!_defaultBGClip) {
        engine().log().warning("Default Audio Clip is required for SoundManager ");
        return;
    }
    PlayBackgroundMusic(_defaultBGClip);
}

void SoundManager::PlayBackgroundMusic(AudioClipRef _clip) {
    // With the master switch off the request is dropped, not queued: music asked for in silence
    // has to be asked for again once sound is back on.
    if (!masterOn() || !_clip) return;
    _BGAudioSource->setClip(std::move(_clip));
    _BGAudioSource->setLoop(true);
    _BGAudioSource->play();
}

void SoundManager::PlayEffect(AudioClipRef _clip) {
    if (!masterOn() || !_clip) return;
    _FGAudioSource->playOneShot(std::move(_clip));
}

void SoundManager::PlayVocal(AudioClipRef _clip) {
    if (!masterOn() || !_clip) return;
    _FGAudioSource->stop();
    _FGAudioSource->setClip(std::move(_clip));
    _FGAudioSource->play();
}

// status is the loop flag: true repeats the clip until the channel is stopped or given another
// one.
void SoundManager::PlayEffect(AudioClipRef _clip, bool status) {
    _FGAudioSource->setClip(std::move(_clip));
    _FGAudioSource->setLoop(status);
    _FGAudioSource->play();
}

// The clip argument is ignored and the whole effects channel stops, which is why the inspector can
// pass null.
void SoundManager::StopEffect(AudioClipRef) { _FGAudioSource->stop(); }

void SoundManager::Pause() { EnableSounds(false); }

void SoundManager::Resume() { EnableSounds(true); }

void SoundManager::PersistSetting() {
    engine().prefs().setString(prefkeys::SoundsSettings, boolText(_soundEnabled));
    engine().prefs().flush();
}

void SoundManager::inspect(Inspector& in) {
    in.field("DontDestroy", DontDestroy);
    in.field("_soundEnabled", _soundEnabled);
    in.field("_effectEnabled", _effectEnabled);
    in.field("_musicEnabled", _musicEnabled);
    in.field("_effectsVolume", _effectsVolume);
    in.field("_musicVolume", _musicVolume);
    // The parameter type selects the bool setter, since each of these names is also a getter. name
    // and write are captured by value so that the operation can still run after inspect has
    // returned.
    auto switchOperation = [&](const char* name, void (SoundManager::*write)(bool)) {
        in.operation(name, std::function<void(const std::string&)>([this, name, write](const std::string& text) {
                         const auto value = parseSwitch(text);
                         if (!value)
                             throw std::invalid_argument(std::string(name) + " expects true or false, got \"" + text + "\"");
                         (this->*write)(*value);
                     }));
    };
    switchOperation("EnableSounds", &SoundManager::EnableSounds);
    switchOperation("MusicEnabled", &SoundManager::MusicEnabled);
    switchOperation("EffectsEnabled", &SoundManager::EffectsEnabled);
    in.operation("Play", [this] { Play(); });
    in.operation("StopEffect", [this] { StopEffect(nullptr); });
    in.operation("Pause", [this] { Pause(); });
    in.operation("Resume", [this] { Resume(); });
    in.operation("PersistSetting", [this] { PersistSetting(); });
}

} // namespace sr
