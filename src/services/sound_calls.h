#pragma once
// The sounds screens ask for, through the sound manager and the clip table.
// Each call skips quietly when either is missing (a scene started on its own
// in a test, or the program ending).
#include "platform/audio/audio_clip.h"

namespace sr {

class AudioClipsSource;

// The button click: the click clip as an effect.
void playClick();
// A screen's music, by the clip table's field.
void playMusic(AudioClipRef AudioClipsSource::*clip);

} // namespace sr
