#include "platform/render/figure_animation.h"

#include <algorithm>


namespace sr {

namespace {
constexpr float kSpeedSmoothing = 0.25f; // of the new frame's speed, against a jittery step
constexpr float kSlowestPace = 0.3f, kFastestPace = 2.5f;
} // namespace

int chosenClip(const ModelAsset& model, const Animator& animator) {
    for (const auto& state : model.states) {
        if (state.flags.empty()) return state.clip;
        for (const auto& flag : state.flags)
            if (animator.getBool(flag)) return state.clip;
    }
    return -1;
}

const ModelAsset* FigureAnimation::modelFor(const SceneObject& object, const Mesh& mesh) {
    if (mesh.model.empty()) return nullptr;
    if (!mesh.texture.empty() && models_.has(mesh.texture)) return models_.find(mesh.texture, object.name());
    return models_.find(mesh.model, object.name());
}

FigureAnimation::Figure& FigureAnimation::figure(const SceneObject& object, const ModelAsset& model) {
    Figure& f = figures_[&object];
    if (f.model == &model) return f;
    f = Figure{};
    f.model = &model;
    if (const auto* animator = object.get<Animator>()) f.player.play(chosenClip(model, *animator));
    else if (model.animated()) f.player.play(0);
    return f;
}

void FigureAnimation::advance(Engine& engine) {
    const float seconds = static_cast<float>(engine.clock().deltaTime());
    for (auto it = figures_.begin(); it != figures_.end();) {
        Figure& f = it->second;
        if (!f.seen) {
            it = figures_.erase(it);
            continue;
        }
        f.seen = false;
        const SceneObject& object = *it->first;
        const glm::vec3 at = object.position();
        if (f.placed && seconds > 0.0f) {
            const glm::vec2 step{at.x - f.lastPosition.x, at.z - f.lastPosition.z};
            f.groundSpeed += (glm::length(step) / seconds - f.groundSpeed) * kSpeedSmoothing;
        }
        f.lastPosition = at;
        f.placed = true;
        const auto* animator = object.get<Animator>();
        float rate = 1.0f;
        if (animator) {
            f.player.play(chosenClip(*f.model, *animator));
            rate = animator->enabled ? animator->speed : 0.0f;
        }
        const int clip = f.player.clip();
        if (clip >= 0) {
            const Clip& playing = f.model->clips[static_cast<std::size_t>(clip)];
            if (playing.groundSpeed > 0.0f)
                rate *= std::clamp(f.groundSpeed / playing.groundSpeed, kSlowestPace, kFastestPace);
        }
        f.player.advance(seconds, rate);
        ++it;
    }
}

std::size_t FigureAnimation::pose(const SceneObject& object, const ModelAsset& model, std::vector<BoneRows>& bones) {
    Figure& f = figure(object, model);
    f.seen = true;
    const std::size_t first = bones.size();
    bones.resize(first + model.skeleton.boneNodes.size());
    scratch_.resize(model.skeleton.nodeCount());
    f.player.evaluate(model.skeleton, model.clips, scratch_, std::span(bones).subspan(first));
    return first;
}

int FigureAnimation::clipOf(const SceneObject& object) const {
    const auto at = figures_.find(&object);
    return at == figures_.end() ? -1 : at->second.player.clip();
}

} // namespace sr
