#pragma once
// The frame's draw list, made on the CPU from the scene's presentation data:
// every shown mesh as an instance of its shape, culled to the view, grouped
// into one batch per shape, detail and texture, nearest first.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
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

struct PointLight {
    glm::vec3 position;
    glm::vec3 colour; // already times intensity
    float range;
};

struct DrawList {
    std::vector<DrawBatch> batches; // nearest batch first
    std::vector<PointLight> lights; // nearest first, at most kMaxPointLights
    int culled = 0;
    std::size_t instanceCount() const;
};

inline constexpr std::size_t kMaxPointLights = 8;
// Round shapes farther than this (seen through a 60 degree view; a narrower
// one counts them nearer) draw with few triangles.
inline constexpr float kLowDetailDistance = 60.0f;

// Colours are passed through recolour, so a palette can replace them.
using Recolour = glm::vec4 (*)(const SceneObject&, const glm::vec4&);

DrawList collectDrawList(const Engine& engine, const View& view, Recolour recolour = nullptr);

} // namespace sr
