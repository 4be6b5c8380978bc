/*
 * Keeps a clip player for each drawn figure, keyed by the object's address, and brings it up to
 * the frame's time when the figure is first posed. A frame starts with advance, which sets the
 * time, empties the footfalls and drops figures that went unposed; pose then updates the figure
 * and writes its bones. recoil, clipOf and footfalls read the state this leaves, so they answer
 * for the current frame only after the figure's pose.
 */
#include "platform/render/figure_animation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>


namespace sr {

namespace {
// Each update closes a quarter of the gap: from rest, a steady 4 m/s reads as 1, then 1.75, then
// about 2.31.
constexpr float kSpeedSmoothing = 0.25f; // of the new frame's speed, against a jittery step
constexpr float kSlowestPace = 0.3f, kFastestPace = 2.5f;
constexpr float kKickSeconds = 0.3f;
constexpr float kKickBack = 0.06f, kKickUp = 0.012f, kKickDegrees = 5.0f;
constexpr float kStandingStill = 0.1f; // m/s over the ground

// A figure the rules give no animator (a straggler) walks while it moves and
// rests while it stands.
int unanimatedClip(const ModelAsset& model, float groundSpeed) {
    const int walk = model.clipIndex("walk");
    if (walk >= 0 && groundSpeed > kStandingStill) return walk;
    // Needs at least one state, which update checks before it calls.
    return model.states.back().clip;
}
} // namespace

int chosenClip(const ModelAsset& model, const Animator& animator) {
    for (const auto& state : model.states) {
        // A state without flags matches any animator, so those listed after it are never reached.
        // Where a state has several flags, one that is set is enough.
        if (state.flags.empty()) return state.clip;
        for (const auto& flag : state.flags)
            if (animator.getBool(flag)) return state.clip;
    }
    return -1;
}

const ModelAsset* FigureAnimation::modelFor(const SceneObject& object, const Mesh& mesh) {
    if (mesh.model.empty()) return nullptr;
    // The library is asked first whether it has such a model, so a texture that names none falls
    // through to the mesh's own model.
    if (!mesh.texture.empty() && models_.has(mesh.texture)) return models_.find(mesh.texture, object.name());
    return models_.find(mesh.model, object.name());
}

FigureAnimation::Figure& FigureAnimation::figure(const SceneObject& object, const ModelAsset& model) {
    Figure& f = figures_[&object];
    // Another model for the same object, as when its texture now names one, starts the figure
    // afresh: its pace, shot count and clip time belong to the old model.
    if (f.model == &model) return f;
    f = Figure{};
    f.model = &model;
    if (const auto* animator = object.get<Animator>()) f.player.play(chosenClip(model, *animator));
    return f;
}

void FigureAnimation::advance(Engine& engine) {
    now_ = static_cast<float>(engine.clock().time());
    footfalls_.clear();
    // a figure not drawn last frame is gone or out of view: it starts afresh
    std::erase_if(figures_, [](const auto& entry) { return !entry.second.seen; });
    // Cleared only after the erase, which reads these flags; the other way round every figure
    // would be forgotten each frame.
    for (auto& [object, f] : figures_) f.seen = false;
}

// Moves the figure on to now: its clip follows the animator and its pace the ground it covered.
void FigureAnimation::update(Figure& f, const SceneObject& object) {
    // A new figure has no earlier position to measure from, so its first update counts no time and
    // no ground covered.
    const float seconds = f.placed ? now_ - f.lastTime : 0.0f;
    const glm::vec3 at = object.position();
    if (seconds > 0.0f) {
        const glm::vec2 step{at.x - f.lastPosition.x, at.z - f.lastPosition.z};
        f.groundSpeed += (glm::length(step) / seconds - f.groundSpeed) * kSpeedSmoothing;
    }
    f.lastPosition = at;
    f.lastTime = now_;
    f.placed = true;
    const auto* animator = object.get<Animator>();
    float rate = 1.0f;
    if (animator) {
        f.player.play(chosenClip(*f.model, *animator));
        // A disabled animator holds the clip still at rate 0 but still chooses which clip it is.
        rate = animator->enabled ? animator->speed : 0.0f;
    } else if (!f.model->states.empty()) {
        f.player.play(unanimatedClip(*f.model, f.groundSpeed));
    }
    const int clip = f.player.clip();
    const Clip* stride = nullptr;
    if (clip >= 0) {
        const Clip& playing = f.model->clips[static_cast<std::size_t>(clip)];
        if (playing.groundSpeed > 0.0f) {
            // A clip made for 1.5 m/s plays at twice its rate under a figure moving at 3 m/s. The
            // limits keep a nearly still figure at 0.3 and a very fast one at 2.5, before the
            // animator's own speed is counted in.
            rate *= std::clamp(f.groundSpeed / playing.groundSpeed, kSlowestPace, kFastestPace);
            stride = &playing;
        }
    }
    // Counted on before the shots are looked at, so a new shot sets it to exactly 0 for this
    // frame's recoil.
    f.sinceShot += seconds;
    if (const auto* mesh = object.get<Mesh>()) noteShots(f, mesh->shots);
    const float before = f.player.time();
    f.player.advance(seconds, rate);
    // Counts the half strides up to t: with a duration of 1.2, going from 0.55 to 0.65 takes it
    // from 0 to 1, a footfall. stride may be null here, so the test below checks it before calling
    // this.
    const auto halfStrides = [stride](float t) { return std::floor(2.0f * t / stride->duration); };
    if (stride && stride->duration > 0.0f && halfStrides(f.player.time()) > halfStrides(before)) footfalls_.push_back(&object);
}

std::size_t FigureAnimation::pose(const SceneObject& object, const ModelAsset& model, std::vector<BoneRows>& bones) {
    Figure& f = figure(object, model);
    // An object posed twice in a frame moves on once, though each call appends its own bones.
    if (!f.seen) update(f, object);
    f.seen = true;
    const std::size_t first = bones.size();
    bones.resize(first + model.skeleton.boneNodes.size());
    scratch_.resize(model.skeleton.nodeCount());
    f.player.evaluate(model.skeleton, model.clips, scratch_, std::span(bones).subspan(first));
    return first;
}

// A shot since the last look: the rifle kicks and its "cycle" clip (flash, then the bolt) starts again.
void FigureAnimation::noteShots(Figure& f, int shots) {
    // The first look only records the count, so a figure that comes into view with 12 shots behind
    // it does not kick. Several shots between two looks make one kick.
    const bool fired = f.shots >= 0 && shots > f.shots;
    f.shots = shots;
    if (!fired) return;
    f.sinceShot = 0.0f;
    if (const int cycle = f.model->clipIndex("cycle"); cycle >= 0) f.player.replay(cycle);
}

glm::mat4 FigureAnimation::recoil(const SceneObject& object) const {
    const auto at = figures_.find(&object);
    if (at == figures_.end() || at->second.sinceShot >= kKickSeconds) return glm::mat4(1.0f);
    // The kick fades with the square of the time left: halfway, at 0.15 s, k is 0.25, which leaves
    // 1.25 degrees and 0.015 of push back.
    const float left = 1.0f - at->second.sinceShot / kKickSeconds;
    const float k = left * left;
    return glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, kKickUp * k, -kKickBack * k}), glm::radians(-kKickDegrees * k),
                       glm::vec3(1, 0, 0));
}

std::string FigureAnimation::clipOf(const SceneObject& object) const {
    const auto at = figures_.find(&object);
    if (at == figures_.end() || at->second.player.clip() < 0) return "";
    return at->second.model->clips[static_cast<std::size_t>(at->second.player.clip())].name;
}

} // namespace sr
