/*
 * Turns the live objects of a scene into sorted draw batches for one view. collectDrawList walks
 * them once, tests shapes, models and blood stains against the view's frustum, and groups the rest
 * by what can be drawn together, choosing a detail by apparent distance. sortInto then orders the
 * instances in each group, and the groups themselves, nearest first. Models take their bones from
 * one array shared by the whole list. Lights skip the frustum test and are limited by number
 * instead.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/frustum.h"

namespace sr {

// Counts the instances of shape batches; those in models are not included.
std::size_t DrawList::instanceCount() const {
    std::size_t n = 0;
    for (const auto& b : batches) n += b.instances.size();
    return n;
}

namespace {

// These shapes choose their detail by distance. Boxes and planes stay at High, so distance never
// splits them into two batches.
bool round(Primitive shape) { return shape == Primitive::Sphere || shape == Primitive::Capsule || shape == Primitive::Cylinder; }

// The distance serves the sorting alone and is dropped when the instance moves into its batch.
struct Sorted {
    float distance;
    MeshInstance instance;
};

struct SortedModel {
    float distance;
    ModelInstance instance;
};

// How much a palette's colour covers a model's own, where it recolours it.
constexpr float kRecolourCover = 0.75f;
// Room for limbs that swing outside the model's resting bounds.
constexpr float kPoseMargin = 1.4f;

// Each group must hold at least one item, since front() is read; groups come into being by a
// push_back, which ensures it. A batch is placed by its nearest item alone: one with items at 2
// and 50 goes wholly before one whose nearest is at 5.
template <class Item, class Batch, class Key, class MakeBatch>
void sortInto(std::map<Key, std::vector<Item>>& grouped, std::vector<Batch>& batches, MakeBatch make) {
    for (auto& [key, items] : grouped) {
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
        Batch batch = make(key, items.front().distance);
        batch.instances.reserve(items.size());
        for (auto& item : items) batch.instances.push_back(item.instance);
        batches.push_back(std::move(batch));
    }
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) { return a.nearest < b.nearest; });
}

// Blood on the ground under a strike: it spreads at once and dries away
// (shrinks to nothing) over its last seconds.
constexpr double kStainSeconds = 12.0, kStainDrying = 3.0, kStainSpreading = 0.15;
// The lift keeps the disc clear of the ground: centred 0.012 up and 0.01 thick, it spans 0.007 to
// 0.017 above it, so the two surfaces do not coincide.
constexpr float kStainWidth = 0.7f, kStainThickness = 0.01f, kStainLift = 0.012f;
constexpr glm::vec4 kStainColour{0.45f, 0.03f, 0.03f, 1.0f};

std::optional<MeshInstance> stain(const Strike& strike, double now) {
    // now has to come from the scaled game clock, as gameTime does; a stain then ages more slowly
    // in slow motion.
    const double age = now - strike.gameTime;
    if (!strike.bled || age < 0.0 || age >= kStainSeconds) return std::nullopt;
    // The smaller share sets the width. At age 0.075 spread is 0.5, and at age 10.5 left is 1.5 /
    // 3 = 0.5; both give a width of 0.35. At age 0 the width is 0 and no stain is drawn yet.
    const double spread = std::min(1.0, age / kStainSpreading), left = std::min(1.0, (kStainSeconds - age) / kStainDrying);
    const float width = kStainWidth * static_cast<float>(std::min(spread, left));
    if (width <= 0.0f) return std::nullopt;
    const glm::vec3 at{strike.point.x, strike.groundHeight + kStainLift, strike.point.z};
    return MeshInstance{glm::scale(glm::translate(glm::mat4(1.0f), at), {width, kStainThickness, width}), kStainColour};
}

using ShapeKey = std::tuple<int, int, std::string>; // shape, detail, texture
using ShapeGroups = std::map<ShapeKey, std::vector<Sorted>>;

void addStains(const StrikeMarks& marks, double now, const Frustum& frustum, const View& view, float zoom,
               ShapeGroups& grouped) {
    for (const auto& strike : marks.strikes()) {
        const auto instance = stain(strike, now);
        if (!instance) continue;
        const glm::vec3 at = instance->model[3];
        // The full width serves as radius, about twice what the disc needs, so a stain at the edge
        // of the view is not dropped early. Stains left out here do not add to culled.
        if (!frustum.sphereVisible(at, kStainWidth)) continue;
        const float distance = glm::length(at - view.position);
        // Keyed as a cylinder mesh would be, so stains can share a batch with such meshes.
        grouped[{static_cast<int>(Primitive::Cylinder), static_cast<int>(detailAt(distance, zoom)), ""}].push_back(
            {distance, *instance});
    }
}

// True for root itself as well as for whatever lies below it.
bool within(const SceneObject* object, const SceneObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

} // namespace

// Tangent of half the view angle relative to that of a 60 degree view, which gives 1. A 20 degree
// view gives 0.176 / 0.577, about 0.31, so a shape at 100 is treated as if it stood at 31.
float viewZoom(const View& view) {
    return std::tan(glm::radians(view.fieldOfView) * 0.5f) / std::tan(glm::radians(30.0f));
}

// Exactly at far is still High. With far at 50, a shape at 100 is Low at zoom 1 but High at zoom
// 0.31.
Detail detailAt(float distance, float zoom, float far) { return distance * zoom > far ? Detail::Low : Detail::High; }

// The optional arguments widen the result when empty: without recolour meshes keep their colour,
// without figures they are drawn as plain shapes, and without only the whole scene is taken.
DrawList collectDrawList(const Engine& engine, const View& view, Recolour recolour, FigureAnimation* figures,
                         const SceneObject* only) {
    DrawList list;
    const Frustum frustum(view.viewProjection());
    // Detail follows the size on screen: a narrow (scoped) view brings far shapes near.
    const float zoom = viewZoom(view);
    ShapeGroups grouped;
    using ModelKey = std::pair<const ModelAsset*, int>;
    // Keyed by the asset's address, so the uses of one asset share a batch per detail. The map's
    // own order does not matter, as sortInto orders the batches by distance.
    std::map<ModelKey, std::vector<SortedModel>> groupedModels;
    std::vector<std::pair<float, PointLight>> lights;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        if (only && !within(object.get(), only)) continue;
        for (const auto& component : object->components()) {
            if (component->isDestroyed()) continue;
            if (const auto* light = dynamic_cast<const Light*>(component.get())) {
                const glm::vec3 at = object->position();
                // A light outside the view can still light what is inside it, so there is no
                // frustum test. One with no intensity is left out and takes up none of the limited
                // places.
                if (light->intensity > 0)
                    lights.push_back({glm::length(at - view.position), {at, light->colour * light->intensity, light->range}});
                continue;
            }
            const auto* mesh = dynamic_cast<const Mesh*>(component.get());
            if (!mesh) {
                if (const auto* marks = dynamic_cast<const StrikeMarks*>(component.get()))
                    addStains(*marks, engine.clock().time(), frustum, view, zoom, grouped);
                continue;
            }
            if (!mesh->visible) continue;
            const glm::vec3 scale = object->lossyScale() * mesh->size;
            const glm::quat rotation = object->rotation();
            // The offset is in the object's own space, so it takes the object's scale and turn but
            // not the mesh's size.
            const glm::vec3 centre = object->position() + rotation * (object->lossyScale() * mesh->offset);
            if (const ModelAsset* model = figures ? figures->modelFor(*object, *mesh) : nullptr) {
                // a model stands on the base of the mesh's box
                const glm::vec3 base = centre - rotation * glm::vec3(0.0f, scale.y * 0.5f, 0.0f);
                // With object scale 1 and mesh size (2, 4, 2), a Box fit stretches the model by
                // (2, 4, 2), while other fits leave it at its own size. In both cases the base
                // lies 2 below the centre.
                const glm::vec3 stretch = model->fit == ModelFit::Box ? scale : object->lossyScale();
                const glm::vec3 middle = base + rotation * (stretch * (model->boundsMin + model->boundsMax) * 0.5f);
                // Half the diagonal of the stretched bounds, which holds the model at any turn. A
                // diagonal of 2 gives 1, or 1.4 for an animated model.
                const float reach = 0.5f * glm::length(stretch * (model->boundsMax - model->boundsMin)) *
                                    (model->animated() ? kPoseMargin : 1.0f);
                // Tested before pose is called, so models out of view cost no posing.
                if (!frustum.sphereVisible(middle, reach)) {
                    ++list.culled;
                    continue;
                }
                const float distance = glm::length(middle - view.position);
                const glm::vec4 shown = recolour ? recolour(*object, mesh->colour) : mesh->colour;
                // An unchanged colour gives alpha 0, which leaves the model its own colours;
                // mesh->colour by itself never tints a model.
                const glm::vec4 tint = shown == mesh->colour ? glm::vec4(0.0f) : glm::vec4(glm::vec3(shown), kRecolourCover);
                const auto firstBone = static_cast<std::uint32_t>(figures->pose(*object, *model, list.bones));
                // Read from right to left: stretch, recoil, turn, then the move to the base.
                // Recoil therefore acts along the object's own axes and is not enlarged by the
                // stretch.
                const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1.0f), base) * glm::mat4_cast(rotation) *
                                                        figures->recoil(*object), stretch);
                groupedModels[{model, static_cast<int>(detailAt(distance, zoom, kModelFarDistance))}].push_back(
                    {distance, {placed, tint, firstBone, {}}});
                continue;
            }
            // Half the diagonal encloses the shape's box however it is turned: a unit cube gives
            // about 0.87.
            const float radius = 0.5f * glm::length(scale);
            if (!frustum.sphereVisible(centre, radius)) {
                ++list.culled;
                continue;
            }
            const float distance = glm::length(centre - view.position);
            const Detail detail = round(mesh->shape) ? detailAt(distance, zoom) : Detail::High;
            const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(rotation), scale);
            const glm::vec4 colour = recolour ? recolour(*object, mesh->colour) : mesh->colour;
            grouped[{static_cast<int>(mesh->shape), static_cast<int>(detail), mesh->texture}].push_back(
                {distance, {model, colour}});
        }
    }

    // The key's parts go back into the batch's fields; instances start empty for sortInto to fill.
    sortInto(grouped, list.batches, [](const ShapeKey& key, float nearest) {
        return DrawBatch{static_cast<Primitive>(std::get<0>(key)), static_cast<Detail>(std::get<1>(key)), std::get<2>(key),
                         nearest, {}};
    });
    sortInto(groupedModels, list.models, [](const ModelKey& key, float nearest) {
        return ModelBatch{key.first, static_cast<Detail>(key.second), nearest, {}};
    });

    // Sorted before the cut, so that when there are more than kMaxPointLights the farthest ones
    // are dropped.
    std::sort(lights.begin(), lights.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < lights.size() && i < kMaxPointLights; ++i) list.lights.push_back(lights[i].second);
    return list;
}

} // namespace sr
