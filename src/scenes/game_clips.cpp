/*
 * Synthesises the game's sounds and deals them out to the audio table. The GameClips constructor
 * builds each clip as the engine creates the service, and useGameClips copies the references into
 * the table's named slots. Code that needs a sound the table lacks, such as the zombies' groan,
 * takes it from the same service.
 */
#include "scenes/game_clips.h"

#include "platform/audio/clip_synth.h"
#include "platform/core/engine.h"
#include "services/audio_clips_source.h"

namespace sr {

namespace {

using synth::Note;
using synth::Wave;

// Note frequencies of the tunes below.
constexpr double C4 = 261.63, D4 = 293.66, E4 = 329.63, F4 = 349.23, G4 = 392.00, A4 = 440.00, B4 = 493.88;
// An octave halves or doubles the frequency: C5 at 523.25 is twice C4, and A3 at 220 is half of
// A4.
constexpr double C5 = 523.25, E5 = 659.25, G5 = 783.99, A3 = 220.00, E3 = 164.81, D3 = 146.83;

// Gives each pitch the same length, so a tune lasts its entry count times seconds: the menu's
// sixteen entries at 0.25 make a four-second loop. A 0 takes up a beat like any other entry.
std::vector<Note> beat(std::initializer_list<double> pitches, double seconds) {
    std::vector<Note> notes;
    for (double p : pitches) notes.push_back({p, seconds});
    return notes;
}

} // namespace

// The initialisers follow the header's declaration order, which is the order C++ runs them in; add
// a new clip at the same place in both.
GameClips::GameClips(Engine&)
    : click(synth::melody("Click", {{1800.0, 0.05}}, Wave::Square, 0.012)),
      closeClick(synth::melody("CloseClick", {{1200.0, 0.04}, {800.0, 0.05}}, Wave::Square, 0.015)),
      menuMusic(synth::melody("MainMenuLoop", beat({C4, E4, G4, E4, F4, A4, G4, 0, C4, E4, G4, C5, B4, G4, E4, 0}, 0.25),
                              Wave::Triangle, 0.2)),
      selectionMusic(synth::melody("SelectionLoop", beat({A3, C4, E4, A4, G4, E4, D4, E4}, 0.3), Wave::Triangle, 0.25)),
      levelMusic(synth::melody("LevelLoop", beat({E3, 0, E3, G4, D3, 0, D3, F4, E3, 0, E3, B4, D3, E4, D3, 0}, 0.2),
                               Wave::Square, 0.15)),
      successJingle(synth::melody("LevelSuccess", beat({C5, E5, G5}, 0.15), Wave::Square, 0.12)),
      failedJingle(synth::melody("LevelFailed", beat({G4, E4, C4}, 0.25), Wave::Triangle, 0.2)),
      achievementJingle(synth::melody("Achievement", beat({G4, C5, E5, G5}, 0.1), Wave::Sine, 0.08)),
      jumpScare(synth::glide("JumpScare", 900.0, 200.0, 0.6, 0.8)),
      typewriter(synth::melody("Typewriter", {{0, 0.02}, {3000.0, 0.03}}, Wave::Noise, 0.01)),
      grab(synth::glide("Grab", 300.0, 120.0, 0.25, 0.6)),
      zombieGroan(synth::glide("ZombieGroan", 110.0, 80.0, 1.2, 0.45)),
      zombieDeathCry(synth::glide("ZombieDeathCry", 420.0, 90.0, 0.9, 0.5)),
      civilianScream(synth::glide("CivilianScream", 700.0, 1100.0, 0.8, 0.25)),
      rifleShot(synth::crack("RifleShot", 0.45)) {}

// Some slots share one clip, so changing click alters both the play button and the generic
// buttons, and changing levelMusic alters both gameplay slots.
void useGameClips(AudioClipsSource& table) {
    auto& clips = table.engine().service<GameClips>();
    table.MainMenuClip = clips.menuMusic;
    table.LevelSelectionClip = clips.selectionMusic;
    table.GamePlayClip = clips.levelMusic;
    table.WeaponSelectionClip = clips.selectionMusic;
    table.backgroundMusic = clips.levelMusic;
    table.PlayButtonClick = clips.click;
    table.CloseButtonClip = clips.closeClick;
    table.GenericButtonClip = clips.click;
    table.LevelFailedClip = clips.failedJingle;
    table.LevelSuccessClip = clips.successJingle;
    table.AchievementUnlockedClip = clips.achievementJingle;
    table.JumpScars = clips.jumpScare;
    table.typewritterEfect = clips.typewriter;
    table.grab = clips.grab;
}

} // namespace sr
