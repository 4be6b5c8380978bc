#pragma once
// One figure's playback: the clip it plays, the one it fades out of, and
// where each stands. A change of clip crossfades over kFade seconds.
#include <span>
#include <vector>

#include "platform/pose/skeleton.h"

namespace sr {

struct PoseScratch {
    std::vector<JointPose> pose, fading;
    std::vector<JointPose> globals;
    explicit PoseScratch(std::size_t nodes) { resize(nodes); } // as many as the skeleton's nodes, which bones never outnumber
    void resize(std::size_t nodes) {
        pose.resize(nodes);
        fading.resize(nodes);
        globals.resize(nodes);
    }
};

class FigurePlayer {
public:
    static constexpr float kFade = 0.2f;

    int clip() const { return clip_; }
    float time() const { return time_; }
    // Starts clip from its beginning unless it already plays.
    void play(int clip);
    // Starts clip from its beginning whatever plays, without a fade.
    void replay(int clip);
    // rate scales the clip's own speed (a walk follows the ground speed).
    void advance(float seconds, float rate);
    void evaluate(const Skeleton& skeleton, std::span<const Clip> clips, PoseScratch& scratch,
                  std::span<BoneRows> out) const;

private:
    int clip_ = -1, previous_ = -1;
    float time_ = 0.0f, previousTime_ = 0.0f;
    float fade_ = 1.0f; // 0 at a change, 1 once the new clip plays alone
};

} // namespace sr
