/*
 * Keeps a local pose for each slot and works out the world pose of parented slots when it is read.
 * One rising tick stamps both changes and computed results, and comparing the stamps tells whether
 * a kept world pose still holds. Writes in world space are first turned into the parent's frame. A
 * plain parent, one with no turn and unit scale, needs only an addition or subtraction of
 * positions, and those short paths must give the same bits as the long ones.
 */
#include "platform/core/transforms.h"

#include <array>
#include <bit>

namespace sr {

namespace {

using Bits = std::array<std::uint32_t, 4>;

// Compares bits rather than values, so a component of -0.0f does not count as identity: it could
// change the sign of a zero in a product.
bool isIdentity(const glm::quat& q) { return std::bit_cast<Bits>(q) == std::bit_cast<Bits>(glm::quat(1, 0, 0, 0)); }

bool isPlain(const Pose& pose) { return isIdentity(pose.rotation) && pose.scale == glm::vec3(1.0f); }

// glm::inverse to the last bit, without its divisions for a pose that does
// not turn.
glm::quat inverseOf(const glm::quat& q) { return isIdentity(q) ? glm::quat(1.0f, -0.0f, -0.0f, -0.0f) : glm::inverse(q); }

// glm::normalize to the last bit, for a rotation most often normalized
// already: a unit length leaves every component as it is.
glm::quat renormalized(const glm::quat& q) { return glm::dot(q, q) == 1.0f ? q : glm::normalize(q); }

// Undoes outOfPose in reverse order: shift, turn back, divide by scale. With no turn, position x
// 10 and scale x 2, world x 14 becomes 4 and then 2. An axis with zero scale gives 0 instead of a
// division by zero.
glm::vec3 intoPose(const Pose& pose, const glm::vec3& world) {
    const auto local = inverseOf(pose.rotation) * (world - pose.position);
    const auto& scale = pose.scale;
    if (scale == glm::vec3(1.0f)) return local;
    return {scale.x != 0 ? local.x / scale.x : 0, scale.y != 0 ? local.y / scale.y : 0,
            scale.z != 0 ? local.z / scale.z : 0};
}

glm::vec3 outOfPose(const Pose& pose, const glm::vec3& local) {
    return pose.position + pose.rotation * (pose.scale * local);
}

} // namespace

Transforms::Slot Transforms::add() {
    Slot slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        // A reused slot starts from a fresh Node, so no parent, pose or watch of its former holder
        // remains.
        nodes_[slot] = Node{};
    } else {
        slot = static_cast<Slot>(nodes_.size());
        nodes_.emplace_back();
    }
    changed(slot);
    return slot;
}

void Transforms::remove(Slot slot) {
    // Clearing the watch makes takeReports pass over a report still queued for this slot.
    nodes_[slot].watch = kUnwatched;
    free_.push_back(slot);
}

void Transforms::setParent(Slot slot, Slot parent) {
    changed(slot).parent = parent;
    moved(slot);
}

const Pose& Transforms::childWorld(Node& node) {
    // Asking for the parent's world pose first brings the chain above up to date, so the stamp and
    // plainWorld read from the parent below are current.
    const Pose& above = world(node.parent);
    const Node& parent = nodes_[node.parent];
    // A root's local pose is its world pose, so its last change is what counts; a parented parent
    // counts from when it was last computed. If the parent changed at tick 7 and this node was
    // computed at 5, it is computed again and stamped 8 or later, and the next read returns the
    // kept pose.
    const std::uint64_t aboveAt = parent.parent == kNoParent ? parent.changedAt : parent.computedAt;
    if (node.computedAt > node.changedAt && node.computedAt > aboveAt) return node.world;
    if (parentPlain(node)) {
        node.world = {above.position + node.local.position, node.local.rotation, node.local.scale};
    } else {
        node.world = {outOfPose(above, node.local.position), above.rotation * node.local.rotation,
                      above.scale * node.local.scale};
    }
    node.plainWorld = isPlain(node.world);
    node.computedAt = ++tick_;
    return node.world;
}

// Call world(node.parent) beforehand: for a parent that has a parent itself, plainWorld is only as
// fresh as its last computed world pose.
bool Transforms::parentPlain(const Node& node) {
    const Node& parent = nodes_[node.parent];
    return parent.parent == kNoParent ? isPlain(parent.local) : parent.plainWorld;
}

glm::vec3 Transforms::positionUnder(const Node& node, const glm::vec3& world) {
    if (node.parent == kNoParent) return world;
    const Pose& above = this->world(node.parent);
    return parentPlain(node) ? world - above.position : intoPose(above, world);
}

// Normalized again as when turned into a parent's frame, so that the last
// bit does not depend on the parent being plain.
glm::quat Transforms::rotationUnder(const Node& node, const glm::quat& world) {
    const auto q = glm::normalize(world);
    if (node.parent == kNoParent) return q;
    const Pose& above = this->world(node.parent);
    return parentPlain(node) ? renormalized(q) : glm::normalize(inverseOf(above.rotation) * q);
}

void Transforms::setWorldPosition(Slot slot, const glm::vec3& position) {
    setLocalPosition(slot, positionUnder(nodes_[slot], position));
}

void Transforms::setWorldRotation(Slot slot, const glm::quat& rotation) {
    setLocalRotation(slot, rotationUnder(nodes_[slot], rotation));
}

void Transforms::setWorldPose(Slot slot, const glm::vec3& position, const UnitRotation& rotation) {
    Node& node = nodes_[slot];
    const auto& q = rotation.once;
    if (node.parent == kNoParent) {
        node.local.position = position;
        node.local.rotation = q;
        node.changedAt = ++tick_;
        moved(slot);
        return;
    }
    const Pose& above = world(node.parent);
    if (!parentPlain(node)) {
        node.local.position = intoPose(above, position);
        node.local.rotation = glm::normalize(inverseOf(above.rotation) * q);
        // The new stamp passes computedAt, so the next childWorld works the pose out again.
        node.changedAt = ++tick_;
        moved(slot);
        return;
    }
    node.local.position = position - above.position;
    node.local.rotation = rotation.twice;
    // Walkers move every frame and are read as often: their world pose is
    // kept now, as a later read would work it out.
    node.world = {above.position + node.local.position, node.local.rotation, node.local.scale};
    node.plainWorld = isPlain(node.world);
    // The order of the two stamps matters: childWorld accepts the kept pose only if computedAt is
    // above changedAt, say 42 over 41. Children computed earlier then fall behind this node and
    // are worked out anew.
    node.changedAt = ++tick_;
    node.computedAt = ++tick_;
    moved(slot);
}

Pose Transforms::composedUp(Slot slot) const { return composedUp(slot, kNoParent); }

// Composes local poses upwards without using or updating the kept world poses. It stops short of
// below, which gives the pose in below's frame; if below is not an ancestor, the walk ends at the
// root and gives the world pose.
Pose Transforms::composedUp(Slot slot, Slot below) const {
    const Node* node = &nodes_[slot];
    Pose pose = node->local;
    for (Slot up = node->parent; up != below && up != kNoParent; up = nodes_[up].parent) {
        const Pose& above = nodes_[up].local;
        pose.position = above.position + above.rotation * (above.scale * pose.position);
        pose.rotation = above.rotation * pose.rotation;
        pose.scale = above.scale * pose.scale;
    }
    return pose;
}

void Transforms::takeReports(std::vector<Slot>& into) {
    for (Slot slot : reports_) {
        Node& node = nodes_[slot];
        // A slot queued twice is handed out once, since the first visit clears its watch. Slots
        // are appended to what into already holds.
        if (node.watch != kReported) continue;
        node.watch = kUnwatched;
        into.push_back(slot);
    }
    reports_.clear();
}

glm::vec3 Transforms::toWorld(Slot slot, const glm::vec3& local) { return outOfPose(world(slot), local); }

glm::vec3 Transforms::toLocal(Slot slot, const glm::vec3& world) { return intoPose(this->world(slot), world); }

} // namespace sr
