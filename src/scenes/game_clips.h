#pragma once
// The game's sounds, synthesised once per run (no sound files ship with it).
#include "platform/audio/audio_clip.h"

namespace sr {

class Engine;
class AudioClipsSource;

struct GameClips {
    explicit GameClips(Engine& engine);

    AudioClipRef click;
    AudioClipRef closeClick;
    AudioClipRef menuMusic;
    AudioClipRef selectionMusic;
    AudioClipRef levelMusic;
    AudioClipRef successJingle;
    AudioClipRef failedJingle;
    AudioClipRef achievementJingle;
    AudioClipRef jumpScare;
    AudioClipRef typewriter;
    AudioClipRef grab;
    AudioClipRef zombieGroan;
    AudioClipRef zombieDeathCry;
    AudioClipRef civilianScream;
    AudioClipRef rifleShot;
};

// Sets every clip of the table from the run's GameClips.
void useGameClips(AudioClipsSource& table);

} // namespace sr
