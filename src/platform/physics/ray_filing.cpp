/*
 * Keeps colliders findable for rays without reading every transform on each cast. Colliders are
 * grouped under a carrier, the object of their rigid body or else their own. A resting carrier has
 * its colliders placed in the layer grids and its slot pinned, so that a move is reported; a
 * moving one leaves the grids for the movers list, with a sphere measured in its own frame.
 * catchUp takes in reports and queued changes, and settle returns movers that have stopped to the
 * grids.
 */
#include "platform/physics/ray_filing.h"

#include <algorithm>
#include <utility>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

namespace sr {

namespace {

constexpr Transforms::Slot kNone = Transforms::kNoParent;
// A moving carrier is looked at about once in this many frames.
constexpr std::size_t kLookFrames = 60;

} // namespace

RayGrid& RayFiling::grid(const Collider& collider) { return grids_[static_cast<std::size_t>(collider.filedLayer_)]; }

RayFiling::Slot RayFiling::carrierOf(const Collider& collider) const {
    const RigidBody* body = collider.attachedBody();
    return body ? body->object().transformSlot() : collider.slot_;
}

LayerMask RayFiling::maskOf(const Carrier& carrier) const {
    LayerMask layers = 0;
    for (const Collider* c : carrier.colliders) layers |= layerBit(c->filedLayer_);
    return layers;
}

void RayFiling::add(Collider& collider) {
    transforms_.takeReports(reports_); // before pinning anything
    grid(collider).add(collider);
    carry(collider);
}

void RayFiling::remove(Collider& collider) {
    drop(collider);
    grid(collider).remove(collider);
}

// Only queued, so several changes before the next catch-up cost one refiling.
void RayFiling::reshaped(Collider& collider) { queue(collider.carrier_); }

void RayFiling::carry(Collider& collider) {
    collider.carrier_ = carrierOf(collider);
    Carrier& carrier = carriers_[collider.carrier_];
    carrier.slot = collider.carrier_;
    carrier.colliders.push_back(&collider);
    carrier.layers |= layerBit(collider.filedLayer_);
    // The mover holds its own copy of the layers, which must follow the carrier's.
    if (carrier.moving) movers_[carrier.mover].layers = carrier.layers;
    pinUpFrom(collider);
    queue(collider.carrier_);
}

void RayFiling::drop(Collider& collider) {
    const auto found = carriers_.find(std::exchange(collider.carrier_, kNone));
    Carrier& carrier = found->second;
    grid(collider).unplace(collider);
    std::erase(carrier.colliders, &collider);
    // Rebuilt from the colliders that remain, as another one may share the removed one's layer.
    carrier.layers = maskOf(carrier);
    if (carrier.moving) movers_[carrier.mover].layers = carrier.layers;
    if (!carrier.colliders.empty()) return; // its sphere only gets roomier
    // Must come before the erase, or the movers list would keep a pointer to a carrier that is
    // gone.
    if (carrier.moving) leaveMovers(carrier);
    carriers_.erase(found); // a pin left on it reports to no one
}

void RayFiling::pinUpFrom(const Collider& collider) {
    for (Slot s = collider.slot_; s != kNone; s = transforms_.parent(s))
        if (s != collider.carrier_) {
            transforms_.pin(s);
            pinnedAbove_.insert(s);
        }
}

void RayFiling::queue(Slot slot) {
    const auto found = carriers_.find(slot);
    // The flag keeps a carrier in the queue once. Slots are queued rather than pointers, since the
    // carrier may be erased before its turn.
    if (found != carriers_.end() && !std::exchange(found->second.queued, true)) queue_.push_back(slot);
}

void RayFiling::catchUp() {
    transforms_.takeReports(reports_);
    if (reports_.empty() && queue_.empty()) return;
    std::vector<Slot> moved; // pinned above a collider
    for (Slot slot : reports_) {
        if (pinnedAbove_.erase(slot)) moved.push_back(slot);
        const auto found = carriers_.find(slot);
        if (found != carriers_.end() && !found->second.moving) startMoving(found->second);
    }
    reports_.clear();
    // Comes before the queue is worked off, because it queues carriers and may erase others; hence
    // the fresh lookup below.
    if (!moved.empty()) recarry(moved);
    for (Slot slot : queue_) {
        const auto found = carriers_.find(slot);
        if (found != carriers_.end()) refile(found->second);
    }
    queue_.clear();
}

void RayFiling::settle() {
    catchUp();
    // With 150 movers this is 150 / 60 + 1 = 3 looks a call, so 50 calls go round them all.
    for (std::size_t looks = movers_.size() / kLookFrames + 1; looks > 0 && !movers_.empty(); --looks) {
        if (nextLook_ >= movers_.size()) nextLook_ = 0;
        Mover& mover = movers_[nextLook_];
        if (transforms_.changedAt(mover.slot) <= mover.seenAt) {
            Carrier& carrier = *mover.carrier;
            // Clears moving first, so that refile places the colliders in the grids and pins the
            // slot. nextLook_ stays, as another mover now stands at that index.
            leaveMovers(carrier); // the last mover takes its place
            refile(carrier);
            continue;
        }
        mover.seenAt = transforms_.tick();
        ++nextLook_;
    }
}

// Each collider under a pinned object that moved may have a new carrier, and
// its shape changed either way.
void RayFiling::recarry(const std::vector<Slot>& moved) {
    for (RayGrid& g : grids_)
        for (Collider* c : g.colliders()) {
            bool under = false;
            for (Slot s = c->slot_; s != kNone && !under; s = transforms_.parent(s))
                under = std::find(moved.begin(), moved.end(), s) != moved.end();
            if (!under) continue;
            if (carrierOf(*c) == c->carrier_) {
                // The report took the slot out of pinnedAbove_, so it is pinned again for the next
                // change.
                pinUpFrom(*c);
                queue(c->carrier_);
                continue;
            }
            drop(*c);
            carry(*c);
        }
}

void RayFiling::refile(Carrier& carrier) {
    carrier.queued = false;
    if (carrier.moving) {
        measure(movers_[carrier.mover]);
        return;
    }
    for (Collider* c : carrier.colliders) grid(*c).place(*c, c->shapeAt(transforms_.composedUp(c->slot_)));
    transforms_.pin(carrier.slot);
}

void RayFiling::startMoving(Carrier& carrier) {
    for (Collider* c : carrier.colliders) grid(*c).unplace(*c);
    carrier.moving = true;
    carrier.mover = static_cast<std::uint32_t>(movers_.size());
    // Stores the carrier's address, so the map must keep its elements in place while others come
    // and go.
    movers_.push_back({&carrier, carrier.slot, carrier.layers});
    Mover& mover = movers_.back();
    mover.seenAt = transforms_.tick();
    measure(mover);
}

void RayFiling::leaveMovers(Carrier& carrier) {
    const std::uint32_t at = carrier.mover;
    movers_[at] = movers_.back();
    // The last mover fills the gap, and its carrier must learn the new index.
    movers_[at].carrier->mover = at;
    movers_.pop_back();
    carrier.moving = false;
}

// The colliders' shapes as placed in the carrier's own frame: what its world
// pose carries as a whole while it and everything above it scale alike on
// each axis (the pins above report a change there).
void RayFiling::measure(Mover& mover) const {
    const Carrier& carrier = *mover.carrier;
    // Stays negative on each early return, marking that no sphere could be measured.
    mover.reach = -1;
    for (Slot s = carrier.slot; s != kNone; s = transforms_.parent(s))
        if (!evenScale(transforms_.local(s).scale)) return;
    // A minimum above the maximum marks an empty box, which the first collider's bounds replace.
    Aabb held{glm::vec3(0.0f), glm::vec3(-1.0f)};
    for (const Collider* c : carrier.colliders) {
        const Pose below = c->slot_ == carrier.slot ? Pose{} : transforms_.composedUp(c->slot_, carrier.slot);
        const Aabb bounds = c->shapeAt(below).bounds();
        held = held.min.x > held.max.x ? bounds : held.merged(bounds);
    }
    // Half the diagonal: a box of size (2, 4, 4) has a diagonal of 6 and a reach of 3.
    const float reach = glm::length(held.max - held.min) / 2;
    if (!std::isfinite(reach)) return;
    mover.middle = (held.min + held.max) / 2.0f;
    mover.reach = reach;
    // The farthest the sphere gets from the carrier's origin, however the carrier turns: a middle
    // 4 away with reach 3 gives 7.
    mover.outer = glm::length(mover.middle) + reach;
}

} // namespace sr
