#pragma once
// The game's table of named clips. The first table created registers itself
// and stays registered while it lives; callers read clips through Instance, so
// every scene that plays a sound needs a table in it or one that survives into it.
#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace sr {

class AudioClipsSource : public Behaviour {
    SR_CLASS(AudioClipsSource)
public:
    static Ref<AudioClipsSource> Instance;

    AudioClipRef MainMenuClip;
    AudioClipRef LevelSelectionClip;
    AudioClipRef GamePlayClip;
    AudioClipRef WeaponSelectionClip;
    AudioClipRef backgroundMusic;
    AudioClipRef PlayButtonClick;
    AudioClipRef CloseButtonClip;
    AudioClipRef GenericButtonClip;
    AudioClipRef LevelFailedClip;
    AudioClipRef LevelSuccessClip;
    AudioClipRef AchievementUnlockedClip;
    AudioClipRef JumpScars;
    AudioClipRef typewritterEfect;
    AudioClipRef grab;

    void onCreated() override;
};

} // namespace sr
