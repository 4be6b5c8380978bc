#pragma once
// Shapes placed in the world and the tests the physics world runs on them.
// A sphere is a point with a radius, a capsule a segment with a radius (both
// "round"), a box an oriented box.
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/transforms.h"

namespace sr {

class SceneObject;

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    Aabb merged(const Aabb& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

bool intersects(const Aabb& x, const Aabb& y);

// An object's world transform, gathered in one walk up its parents.
Pose worldPose(const SceneObject& object);

struct WorldShape {
    enum class Kind { Round, Box };
    Kind kind = Kind::Round;
    // Round: the segment a..b (a point when equal) swept by radius.
    glm::vec3 a{0.0f}, b{0.0f};
    float radius = 0.0f;
    // Box: centre, orientation and half extents.
    glm::vec3 centre{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 halfExtents{0.0f};

    static WorldShape round(const glm::vec3& a, const glm::vec3& b, float radius);
    static WorldShape box(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& halfExtents);

    Aabb bounds() const;
    glm::vec3 middle() const;
    // Radius of the largest sphere about the middle that fits inside.
    float innerRadius() const;

    bool operator==(const WorldShape&) const = default;
};

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

// Where a ray (unit direction) first enters the shape within maxDistance. A ray
// that starts inside a shape does not hit it.
std::optional<ShapeHit> intersectRay(const WorldShape& shape, const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance);

// Whether two shapes touch or overlap.
bool overlaps(const WorldShape& x, const WorldShape& y);

} // namespace sr
