#pragma once
// The ray walk of RayFiling (a template, so the visitor inlines).
#include <bit>
#include <cmath>

#include <glm/gtx/component_wise.hpp>

#include "platform/physics/collider.h"

namespace sr {

// The sphere is tried about the carrier's origin first, where no turn moves
// it, then where it turns to.
inline bool RayFiling::mayMeet(const Mover& mover, const glm::vec3& origin, const glm::vec3& direction,
                               float limit) {
    const Pose& world = transforms_.world(mover.slot);
    if (mover.reach < 0 || !evenScale(world.scale)) return true;
    const float scale = std::fabs(world.scale.x);
    const auto near = [&](const glm::vec3& centre, float reach) {
        // Room for the rounding of shapes placed through their parents instead.
        const float radius = reach + 1e-4f + 1e-5f * (glm::compMax(glm::abs(centre)) + reach);
        const glm::vec3 from = origin - centre;
        const glm::vec3 gap = from + direction * std::clamp(-glm::dot(from, direction), 0.0f, limit);
        return !(glm::dot(gap, gap) > radius * radius); // not a number may meet
    };
    return near(world.position, scale * mover.outer) &&
           near(world.position + world.rotation * (world.scale * mover.middle), scale * mover.reach);
}

template <class Visit>
void RayFiling::visitRay(LayerMask layers, const glm::vec3& origin, const glm::vec3& direction, float& limit,
                         Visit&& visit) {
    for (LayerMask left = layers; left; left &= left - 1)
        grids_[static_cast<std::size_t>(std::countr_zero(left))].visitRay(origin, direction, limit, visit);
    // A few carriers ahead are asked of the memory: a crowd's outgrow the caches.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = movers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) transforms_.prefetch(movers_[i + kAhead].slot);
        const Mover& mover = movers_[i];
        if (!(mover.layers & layers) || !mayMeet(mover, origin, direction, limit)) continue;
        for (Collider* c : mover.carrier->colliders)
            if (layerBit(c->filedLayer_) & layers) visit(*c, c->shapeAt(transforms_.composedUp(c->slot_)));
    }
}

} // namespace sr
