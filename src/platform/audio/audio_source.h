#pragma once
// An audio source on a scene object: one assigned clip, played from its start
// and looping or not, plus one-shot overlays that neither change the assigned
// clip nor cut what already plays. A disabled source is silent, yet still takes
// its clip and loop setting; enabling it again starts its assigned clip.
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace sr {

class AudioSource : public Component {
    SR_CLASS(AudioSource)
public:
    std::string name;
    bool positional = false; // heard from where its object stands (a zombie's groan, a rifle), not in the middle

    AudioClipRef clip() const { return clip_; }
    void setClip(AudioClipRef clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void setVolume(float volume); // limited to 0..1
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The assigned clip from its start; what it played before stops.
    void play();
    // The clip once, over whatever plays, at the source's volume.
    void playOneShot(AudioClipRef clip);
    // Stops the assigned clip and every overlay.
    void stop();
    // Whether the assigned clip or an overlay still sounds.
    bool isPlaying() const;
    // The names of the clips sounding now, the assigned one first, joined by ", ".
    std::string playingClips() const;

    void inspect(Inspector& in) override;

protected:
    void detached() override { stop(); }

private:
    AudioMixer& mixer() const;
    Ref<const SceneObject> heardFrom() const;

    AudioClipRef clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool enabled_ = true;
    VoiceId main_ = 0;
    std::vector<VoiceId> overlays_;
};

} // namespace sr
