/*
 * Gathers, in one pass over the engine's live objects, the model instances, resting bones and
 * ground marks that a frame adds to its DrawList. A Gathered carries the view's frustum and zoom
 * through the helpers. Bones and marks go straight into the list, while visible instances wait in
 * a map by model and detail until all are known, and are then sorted into batches. The closing
 * sorts run over the list's whole marks and models, including what it held before, so the new
 * batches take their place by distance among the old.
 */
#include "platform/render/dressing_draw.h"

#include <algorithm>
#include <map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/present/dressing.h"
#include "platform/render/frustum.h"

namespace sr {

namespace {

// The alpha of a shadow's middle: blended as premultiplied black, it leaves 1 - 0.42 = 0.58 of the
// ground's colour there.
constexpr float kShadowDarkness = 0.42f;
constexpr float kPoolBrightness = 0.08f;

struct Placed {
    float distance;
    ModelInstance instance;
};

// One frame's gathering: instances by model and detail, and each static
// model's resting bones, written once and shared by all its pieces.
struct Gathered {
    const View& view;
    Frustum frustum;
    float zoom;
    DrawList& list;
    // Keyed by model and detail, so pieces from different sets and objects end in the same batch.
    // The map orders its keys by address, which says nothing about distance; the final sort does
    // that.
    std::map<std::pair<const ModelAsset*, int>, std::vector<Placed>> batches;
    std::map<const ModelAsset*, std::uint32_t> restBones;

    // Takes the present end of list.bones as the model's start, and grows the list only for a
    // model not met before this frame. With 40 entries there and a model of 3 bones, the first
    // call returns 40 and leaves 43 entries; later calls return 40 again.
    std::uint32_t bonesOf(const ModelAsset& model) {
        const auto [at, fresh] = restBones.try_emplace(&model, static_cast<std::uint32_t>(list.bones.size()));
        if (!fresh) return at->second;
        std::vector<JointPose> globals(model.skeleton.nodeCount());
        list.bones.resize(list.bones.size() + model.skeleton.boneNodes.size());
        // The span is made after the resize, which may move the vector's storage.
        boneMatrices(model.skeleton, model.skeleton.rest, globals, std::span(list.bones).subspan(at->second));
        return at->second;
    }

    // The two half axes' lengths added up are never less than the distance to a corner, so the
    // sphere holds a solid rectangle as well as an ellipse: axes of 3 and 4 give a radius of 7,
    // with the corners at most 7 away.
    void mark(const glm::vec3& centre, glm::vec2 across, glm::vec2 along, const glm::vec4& colour, bool solid = false) {
        if (!frustum.sphereVisible(centre, glm::length(across) + glm::length(along))) return;
        list.marks.push_back({centre, solid ? 1.0f : 0.0f, across, along, colour});
    }

    void shadow(glm::vec3 at, glm::vec2 across, glm::vec2 along) {
        at.y = std::max(at.y, 0.0f); // on the ground, or on what it stands on
        mark(at, across, along, {0.0f, 0.0f, 0.0f, kShadowDarkness});
    }
};

glm::mat4 worldOf(const SceneObject& object) {
    return glm::scale(glm::translate(glm::mat4(1.0f), object.position()) * glm::mat4_cast(object.rotation()),
                      object.lossyScale());
}

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

// Appends one instance for each piece in view, all with the same first bone. The bones are written
// before any culling, so a set wholly out of view still adds them.
void addSet(Gathered& g, const DressingSet& set, const glm::mat4& owner, const ModelAsset& model) {
    const std::uint32_t firstBone = g.bonesOf(model);
    const glm::vec3 middle = (model.boundsMin + model.boundsMax) * 0.5f;
    for (const auto& piece : set.pieces) {
        const glm::mat4 place = owner * piece.place;
        // The lengths of the matrix's first three columns are the scale along each axis, whatever
        // the rotation. A unit cube scaled by 2 has a diagonal of about 3.46, so it is culled with
        // a radius of 1.73.
        const glm::vec3 size{glm::length(glm::vec3(place[0])), glm::length(glm::vec3(place[1])),
                             glm::length(glm::vec3(place[2]))};
        const glm::vec3 centre = glm::vec3(place * glm::vec4(middle, 1.0f));
        // A culled piece loses its shadow too, even where that shadow would reach into the view.
        if (!g.frustum.sphereVisible(centre, 0.5f * glm::length(size * (model.boundsMax - model.boundsMin)))) {
            ++g.list.culled;
            continue;
        }
        const float distance = glm::length(centre - g.view.position);
        // Distance is taken to the middle of the bounds, not the piece's origin, and the models'
        // nearer switching distance replaces detailAt's default.
        g.batches[{&model, static_cast<int>(detailAt(distance, g.zoom, kModelFarDistance))}].push_back(
            {distance, {place, set.tint, firstBone, {}}});
        // The axes are normalised before they are flattened, so the piece's scale does not stretch
        // its shadow, while a tilted axis shortens it.
        if (piece.shadow != glm::vec2(0.0f))
            g.shadow(glm::vec3(place[3]), flat(glm::normalize(glm::vec3(place[0]))) * piece.shadow.x,
                     flat(glm::normalize(glm::vec3(place[2]))) * piece.shadow.y);
    }
}

void addMeshShadow(Gathered& g, const SceneObject& object, const Mesh& mesh) {
    const glm::quat turn = object.rotation();
    const glm::vec3 scale = object.lossyScale();
    // From the mesh's centre down half its height along the object's own up axis: with a scale of
    // 2 and a size of 1.8, that is 1.8 units down. A tilted object's shadow therefore starts under
    // its turned base.
    const glm::vec3 base = object.position() + turn * (scale * mesh.offset) - turn * glm::vec3(0.0f, scale.y * mesh.size.y * 0.5f, 0.0f);
    g.shadow(base, flat(turn * glm::vec3(scale.x * mesh.shadow.x, 0.0f, 0.0f)),
             flat(turn * glm::vec3(0.0f, 0.0f, scale.z * mesh.shadow.y)));
}

void addPatch(Gathered& g, const GroundPatch& patch, const glm::mat4& owner) {
    const glm::vec3 centre = glm::vec3(owner * glm::vec4(patch.centre.x, 0.0f, patch.centre.y, 1.0f));
    // The zero in w keeps the owner's translation out, so an axis is turned and scaled but not
    // moved.
    const auto axis = [&](glm::vec2 v) { return flat(glm::vec3(owner * glm::vec4(v.x, 0.0f, v.y, 0.0f))); };
    g.mark(centre, axis(patch.across), axis(patch.along), glm::vec4(patch.colour, 1.0f), true);
}

void addPool(Gathered& g, const SceneObject& object, const Light& light) {
    const glm::vec3 at = object.position();
    // Laid at height 0 however high the light hangs. Alpha 0 makes the blend add colour without
    // darkening: white at intensity 2 adds 0.16 at the middle.
    g.mark({at.x, 0.0f, at.z}, {light.poolRadius, 0.0f}, {0.0f, light.poolRadius},
           glm::vec4(light.colour * light.intensity * kPoolBrightness, 0.0f));
}

} // namespace

void addDressingAndMarks(const Engine& engine, const View& view, ModelLibrary& models, DrawList& list) {
    Gathered g{view, Frustum(view.viewProjection()), viewZoom(view), list, {}, {}};
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            if (component->isDestroyed()) continue;
            if (const auto* dressing = dynamic_cast<const Dressing*>(component.get())) {
                const glm::mat4 owner = worldOf(*object);
                for (const auto& patch : dressing->patches) addPatch(g, patch, owner);
                for (const auto& set : dressing->sets)
                    if (const ModelAsset* model = models.find(set.model, object->name())) addSet(g, set, owner, *model);
            } else if (const auto* mesh = dynamic_cast<const Mesh*>(component.get())) {
                if (mesh->visible && mesh->shadow != glm::vec2(0.0f)) addMeshShadow(g, *object, *mesh);
            } else if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                if (light->poolRadius > 0.0f && light->intensity > 0.0f) addPool(g, *object, *light);
            }
        }
    }
    // roads and paths first, so the shadows on them darken them
    std::stable_partition(list.marks.begin(), list.marks.end(), [](const GroundMark& m) { return m.solid > 0.5f; });
    for (auto& [key, placed] : g.batches) {
        // A key enters the map only with an instance, so front() always exists. After this sort it
        // is the nearest one and gives the batch its distance.
        std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
        ModelBatch batch{key.first, static_cast<Detail>(key.second), placed.front().distance, {}};
        batch.instances.reserve(placed.size());
        for (const auto& p : placed) batch.instances.push_back(p.instance);
        list.models.push_back(std::move(batch));
    }
    std::stable_sort(list.models.begin(), list.models.end(),
                     [](const ModelBatch& a, const ModelBatch& b) { return a.nearest < b.nearest; });
}

} // namespace sr
