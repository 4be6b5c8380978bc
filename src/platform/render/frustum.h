/*
 * Takes the six clip planes out of a view-projection matrix and tests spheres against them.
 */
#pragma once
// The six planes of a view's frustum, for culling bounding spheres.
#include <glm/glm.hpp>

namespace sr {

struct Frustum {
    glm::vec4 planes[6];

    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Unit normals make the dot product below a true distance, comparable with a radius.
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool sphereVisible(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        // A sphere near a corner can pass while just outside; none that touches the frustum is
        // refused.
        return true;
    }
};

} // namespace sr
