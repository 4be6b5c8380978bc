#pragma once
// Ray casts: rays, layer masks and what a cast returns. Rays hit solid
// colliders and triggers on the mask's layers, but not a collider they start
// inside.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"

namespace sr {

class Collider;
class Engine;
class RigidBody;

// One bit per scene-object layer (0 to 31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr LayerMask layerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // need not be unit length
};

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f}; // unit, pointing out of the collider
    float distance = 0.0f;
    Ref<RigidBody> rigidBody; // empty when no body carries the collider
};

// The closest hit within maxDistance, through the engine's physics world.
std::optional<RaycastHit> raycast(Engine& engine, const Ray& ray, float maxDistance = kUnlimited,
                                  LayerMask mask = kAllLayers);
// Every hit within maxDistance, nearest first.
std::vector<RaycastHit> raycastAll(Engine& engine, const Ray& ray, float maxDistance = kUnlimited,
                                   LayerMask mask = kAllLayers);

} // namespace sr
