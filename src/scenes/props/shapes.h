#pragma once
// The look of an authored object: one primitive of a size and colour.
#include <glm/glm.hpp>

#include "platform/core/scene_object.h"
#include "platform/present/components.h"

namespace sr {

inline Mesh& addShape(SceneObject& object, Primitive shape, const glm::vec3& size, const glm::vec4& colour) {
    auto& mesh = object.add<Mesh>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.colour = colour;
    return mesh;
}

// A standing person's figure: a capsule on the object's origin, as tall as a
// grown-up, or the model the window draws in its place.
inline Mesh& addFigure(SceneObject& object, const glm::vec4& colour, const char* model = "") {
    auto& mesh = addShape(object, Primitive::Capsule, {0.6f, 1.8f, 0.6f}, colour);
    mesh.offset = {0.0f, 0.9f, 0.0f};
    mesh.model = model;
    mesh.shadow = {0.45f, 0.45f};
    return mesh;
}

// The zombie's looks, one after another down a level's list.
inline const char* zombieModel(int n) {
    static constexpr const char* kVariants[] = {"zombie_a", "zombie_b", "zombie_c"};
    return kVariants[static_cast<unsigned>(n) % 3];
}

inline constexpr glm::vec4 kZombieColour{0.38f, 0.52f, 0.3f, 1.0f};
inline constexpr glm::vec4 kCivilianColour{0.95f, 0.62f, 0.18f, 1.0f};
inline constexpr glm::vec4 kPlayerColour{0.3f, 0.32f, 0.28f, 1.0f};

} // namespace sr
