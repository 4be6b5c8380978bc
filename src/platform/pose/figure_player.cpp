/*
 * Keeps a clock for the current clip and the one before it, plus a fade weight, and turns them
 * into bone rows. play and replay pick the clips, and advance moves both clocks and the weight.
 * evaluate changes none of these and works in the caller's scratch.
 */
#include "platform/pose/figure_player.h"

#include <algorithm>

namespace sr {

void FigurePlayer::play(int clip) {
    if (clip == clip_) return;
    previous_ = clip_;
    previousTime_ = time_;
    clip_ = clip;
    time_ = 0.0f;
    // With no earlier clip (-1) there is nothing to fade from, so the new one starts at full
    // weight.
    fade_ = previous_ < 0 ? 1.0f : 0.0f;
}

void FigurePlayer::replay(int clip) {
    clip_ = clip;
    previous_ = -1;
    time_ = 0.0f;
    fade_ = 1.0f;
}

void FigurePlayer::advance(float seconds, float rate) {
    time_ += seconds * rate;
    previousTime_ += seconds * rate;
    // The fade ignores rate: a step of 0.05 seconds adds 0.25, so four finish it.
    fade_ = std::min(1.0f, fade_ + seconds / kFade);
}

void FigurePlayer::evaluate(const Skeleton& skeleton, std::span<const Clip> clips, PoseScratch& scratch,
                            std::span<BoneRows> out) const {
    const auto valid = [&](int c) { return c >= 0 && static_cast<std::size_t>(c) < clips.size(); };
    if (!valid(clip_)) {
        boneMatrices(skeleton, skeleton.rest, scratch.globals, out);
        return;
    }
    const Clip& playing = clips[static_cast<std::size_t>(clip_)];
    if (fade_ >= 1.0f || !valid(previous_)) {
        playing.sampleRows(time_, out.first(skeleton.boneNodes.size()));
        return;
    }
    // the old clip fades out as the new one's weight rises from 0 to 1, turn
    // by turn: mixed as matrices, limbs far apart would shrink on the way
    const auto pose = std::span(scratch.pose).first(skeleton.boneNodes.size());
    const auto fading = std::span(scratch.fading).first(pose.size());
    playing.sampleSkin(time_, pose);
    clips[static_cast<std::size_t>(previous_)].sampleSkin(previousTime_, fading);
    blendPose(pose, fading, fade_);
    skinRows(fading, out);
}

} // namespace sr
