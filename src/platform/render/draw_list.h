#pragma once
// The frame's draw list, made on the CPU from the scene's presentation data:
// every shown mesh as an instance of its shape, and a stain of blood on the
// ground under each strike that bled until it dries, culled to the view,
// grouped into one batch per shape, detail and texture, nearest first.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/model/model.h"
#include "platform/render/figure_animation.h"
#include "platform/render/shapes.h"
#include "platform/render/view.h"

namespace sr {

struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

struct DrawBatch {
    Primitive shape = Primitive::Box;
    Detail detail = Detail::High;
    std::string texture; // empty: plain colour
    float nearest = 0.0f;
    std::vector<MeshInstance> instances;
};

// A modelled mesh: its place, a tint (alpha: how much of it covers the
// model's own colours) and where its bone matrices start.
struct ModelInstance {
    glm::mat4 model;
    glm::vec4 tint;
    std::uint32_t firstBone;
    std::uint32_t pad[3];
};

struct ModelBatch {
    const ModelAsset* model = nullptr;
    Detail detail = Detail::High;
    float nearest = 0.0f;
    std::vector<ModelInstance> instances;
};

struct PointLight {
    glm::vec3 position;
    glm::vec3 colour; // already times intensity
    float range;
};

// A mark on the ground: a soft one, a shadow (alpha darkens what is under
// it) or a pool of light (colour adds to it), fading from its middle to the
// edges of the ellipse with those half axes; or a solid one, a rectangle of
// its colour lit as the ground is (a road).
struct GroundMark {
    glm::vec3 centre;
    float solid = 0.0f; // 1: solid
    glm::vec2 across, along; // world x and z of the half axes
    glm::vec4 colour;        // premultiplied
};
static_assert(sizeof(GroundMark) == 12 * sizeof(float), "the marks' shader reads three vec4 a mark");

struct DrawList {
    std::vector<DrawBatch> batches; // nearest batch first
    std::vector<ModelBatch> models; // nearest batch first
    std::vector<BoneRows> bones;    // of every model instance
    std::vector<PointLight> lights; // nearest first, at most kMaxPointLights
    std::vector<GroundMark> marks;
    int culled = 0;
    std::size_t instanceCount() const;
};

inline constexpr std::size_t kMaxPointLights = 8;
// Round shapes farther than this (seen through a 60 degree view; a narrower
// one counts them nearer) draw with few triangles.
inline constexpr float kLowDetailDistance = 60.0f;
// Models change to their far detail nearer: at this distance a figure is
// some 40 pixels tall in a 720-line window, and 300 triangles draw it whole.
inline constexpr float kModelFarDistance = 30.0f;

// How far a view's lens brings things near: 1 for a 60 degree view, less for a narrower one.
float viewZoom(const View& view);
// The detail a thing that far from the eye draws with, through that zoom.
Detail detailAt(float distance, float zoom, float far = kLowDetailDistance);

// Colours are passed through recolour, so a palette can replace them.
using Recolour = glm::vec4 (*)(const SceneObject&, const glm::vec4&);

// With figures, meshes that name a model are drawn as that model, posed.
// With only, nothing but that object and what hangs under it.
DrawList collectDrawList(const Engine& engine, const View& view, Recolour recolour = nullptr,
                         FigureAnimation* figures = nullptr, const SceneObject* only = nullptr);

} // namespace sr
