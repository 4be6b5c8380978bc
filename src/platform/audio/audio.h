#pragma once
// What others use of the audio module: clips, the synthesiser that makes the
// game's clips at start-up, audio sources on scene objects, and the mixer
// (engine.service<AudioMixer>()) that tells what sounds now.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"
