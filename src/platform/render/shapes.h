#pragma once
// Unit geometry of the mesh primitives, made once and scaled per instance.
// Round shapes come in two levels of detail: far ones need few triangles.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/present/components.h"

namespace sr {

struct ShapeVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct ShapeGeometry {
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices; // triangles, counter-clockwise seen from outside
};

enum class Detail { High, Low };

ShapeGeometry makeShape(Primitive shape, Detail detail);

} // namespace sr
