#pragma once
// The poses of the scene's modelled figures, frame by frame. It reads what
// the rules set (the animator's flags and speed, how far the figure moved)
// and never writes the scene: each figure's clip follows its animator's
// state, crossfades on a change, and a walk or run plays at the pace of the
// figure's own speed over the ground, so its feet keep their place.
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/model/model.h"
#include "platform/present/components.h"

namespace sr {

class FigureAnimation {
public:
    explicit FigureAnimation(ModelLibrary& models) : models_(models) {}

    // The model a mesh is drawn with, or null for its primitive shape: a
    // model named after the mesh's texture when there is one (a rifle's
    // finish), else the mesh's own.
    const ModelAsset* modelFor(const SceneObject& object, const Mesh& mesh);
    // A new frame at the engine's time; figures not drawn in the last are forgotten.
    void advance(Engine& engine);
    // Moves the figure on to this frame's time (once a frame), appends its
    // bone matrices and returns where they start.
    std::size_t pose(const SceneObject& object, const ModelAsset& model, std::vector<BoneRows>& bones);
    // The name of the clip a figure plays now, empty when it plays none (for checks).
    std::string clipOf(const SceneObject& object) const;
    // The kick of a rifle just fired, in its own space; identity at rest.
    glm::mat4 recoil(const SceneObject& object) const;
    // The walking and running figures whose foot came down this frame: one
    // step each half of a stride.
    const std::vector<const SceneObject*>& footfalls() const { return footfalls_; }

private:
    struct Figure {
        const ModelAsset* model = nullptr;
        FigurePlayer player;
        glm::vec3 lastPosition{0.0f};
        float lastTime = 0.0f;
        float groundSpeed = 0.0f;
        float sinceShot = 1e9f;
        int shots = -1; // the mesh's count when last looked at; -1 before
        bool seen = false;
        bool placed = false;
    };
    Figure& figure(const SceneObject& object, const ModelAsset& model);
    static void noteShots(Figure& f, int shots);
    void update(Figure& f, const SceneObject& object);

    ModelLibrary& models_;
    std::unordered_map<const SceneObject*, Figure> figures_;
    std::vector<const SceneObject*> footfalls_;
    PoseScratch scratch_{0};
    float now_ = 0.0f;
};

// The first of model's states whose flags the animator has set; -1 when none does.
int chosenClip(const ModelAsset& model, const Animator& animator);

} // namespace sr
