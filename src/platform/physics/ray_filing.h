#pragma once
// What rays look through, one grid a layer (ray_grid.h) and a list of what
// moves. A collider's carrier is the object of the rigid body that moves it,
// else its own. While a carrier keeps still its colliders sit in the grid by
// their shapes, and the transform store pins it and every object up from each
// collider, so the first write there reports it. A carrier that moves leaves
// the grid for the moving list, which a ray reads where each carrier stands
// now; one that has kept still for about a second goes back to the grid. So a
// walking crowd costs its frames nothing, and a ray what moves near it plus a
// short look at each moving carrier.
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/transforms.h"
#include "platform/physics/ray_grid.h"
#include "platform/physics/raycast.h"

namespace sr {

class Collider;

inline bool evenScale(const glm::vec3& scale) { return scale.x == scale.y && scale.y == scale.z; }

class RayFiling {
public:
    static constexpr int kGrids = 33; // the layers, and one for those out of range

    explicit RayFiling(Transforms& transforms) : transforms_(transforms) {}

    // Files the collider in the grid of its filed layer.
    void add(Collider& collider);
    void remove(Collider& collider);
    // The collider's centre or size changed.
    void reshaped(Collider& collider);
    // Takes the moves reported since the last call, and files again what
    // changed; a ray's first step.
    void catchUp();
    // Once a frame: also returns a share of the moving carriers that kept
    // still to the grid.
    void settle();

    // Calls visit(collider, shape) once for each collider on the mask's
    // layers that the ray may meet within limit, with its shape as placed
    // now; visit may shorten limit.
    template <class Visit>
    void visitRay(LayerMask layers, const glm::vec3& origin, const glm::vec3& direction, float& limit, Visit&& visit);

private:
    using Slot = Transforms::Slot;
    struct Carrier {
        Slot slot = Transforms::kNoParent;
        std::vector<Collider*> colliders;
        LayerMask layers = 0;
        bool moving = false;
        bool queued = false;
        std::uint32_t mover = 0; // its place in movers_ while moving
    };
    // A moving carrier as a ray reads it: a sphere in its own frame holding
    // its colliders' shapes (scaled with it), unless a scale unlike on its
    // axes bends them, and the last write a look at it saw.
    struct Mover {
        Carrier* carrier;
        Slot slot;
        LayerMask layers;
        glm::vec3 middle{0.0f};
        float reach = -1; // below 0: no sphere holds them
        float outer = 0;  // |middle| + reach: about the origin
        std::uint64_t seenAt = 0;
    };

    LayerMask maskOf(const Carrier& carrier) const;
    Slot carrierOf(const Collider& collider) const;
    void carry(Collider& collider);
    void drop(Collider& collider);
    void pinUpFrom(const Collider& collider);
    void queue(Slot carrier);
    void recarry(const std::vector<Slot>& moved);
    void refile(Carrier& carrier);
    void startMoving(Carrier& carrier);
    void leaveMovers(Carrier& carrier);
    void measure(Mover& mover) const;
    // Whether the ray may meet the mover's colliders within limit.
    bool mayMeet(const Mover& mover, const glm::vec3& origin, const glm::vec3& direction, float limit);
    RayGrid& grid(const Collider& collider);

    Transforms& transforms_;
    std::array<RayGrid, kGrids> grids_;
    std::unordered_map<Slot, Carrier> carriers_;
    std::unordered_set<Slot> pinnedAbove_; // pinned as up from a collider, not as its carrier
    std::vector<Mover> movers_;
    std::size_t nextLook_ = 0;
    std::vector<Slot> queue_;
    std::vector<Slot> reports_;
};

} // namespace sr

#include "platform/physics/ray_filing_visit.h"
