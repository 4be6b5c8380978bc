#include "platform/pose/figure_player.h"

#include <algorithm>

namespace sr {

void FigurePlayer::play(int clip) {
    if (clip == clip_) return;
    previous_ = clip_;
    previousTime_ = time_;
    clip_ = clip;
    time_ = 0.0f;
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
    fade_ = std::min(1.0f, fade_ + seconds / kFade);
}

void FigurePlayer::evaluate(const Skeleton& skeleton, std::span<const Clip> clips, PoseScratch& scratch,
                            std::span<BoneRows> out) const {
    auto& pose = scratch.pose;
    const auto valid = [&](int c) { return c >= 0 && static_cast<std::size_t>(c) < clips.size(); };
    if (valid(clip_)) clips[static_cast<std::size_t>(clip_)].sample(time_, pose);
    else std::copy(skeleton.rest.begin(), skeleton.rest.end(), pose.begin());
    if (fade_ < 1.0f && valid(previous_)) {
        // the old clip fades out as the new one's weight rises from 0 to 1
        clips[static_cast<std::size_t>(previous_)].sample(previousTime_, scratch.fading);
        blendPose(pose, scratch.fading, fade_);
        boneMatrices(skeleton, scratch.fading, scratch.globals, out);
        return;
    }
    boneMatrices(skeleton, pose, scratch.globals, out);
}

} // namespace sr
