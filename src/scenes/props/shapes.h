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

} // namespace sr
