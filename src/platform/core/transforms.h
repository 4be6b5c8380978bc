#pragma once
// Every scene object's transform, kept densely by slot in creation order: its
// local pose, its world pose as last worked out, and whether the object is
// active in the hierarchy (what a pass over objects reads besides the pose). A world pose is worked
// out again only when its object or an ancestor has moved since, so a pass
// that moves thousands of objects reads and writes one array in order instead
// of walking their parents each time. Most parents (levels, their roots)
// neither turn nor scale: their children skip the rotation maths, to the same
// result.
//
// Whoever files objects by where they stand (the physics world, for its rays)
// may pin slots: a pinned slot reports its first write (or new parent), and
// the report takes the pin down.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    bool operator==(const Pose&) const = default;
};

// A walker's rotation as its placing uses it: normalized once (what a root,
// or a child of a turning parent, starts from) and that normalized again
// (what a child of a plain parent keeps). A pass over many walkers works
// four of these out at a time (lanes::renormalized).
struct UnitRotation {
    glm::quat once;
    glm::quat twice;
};

class Transforms {
public:
    using Slot = std::uint32_t;
    static constexpr Slot kNoParent = UINT32_MAX;

    // A root at the origin.
    Slot add();
    void remove(Slot slot);
    void setParent(Slot slot, Slot parent);

    // Asks the memory for a slot that a pass will read a few objects later.
    void prefetch(Slot slot) const {
        // every line of it: a node spans two or three
        const auto* node = reinterpret_cast<const char*>(&nodes_[slot]);
        for (std::size_t at = 0; at < sizeof(Node); at += 64) __builtin_prefetch(node + at);
        __builtin_prefetch(node + sizeof(Node) - 1);
    }
    bool active(Slot slot) const { return nodes_[slot].active; }
    void setActive(Slot slot, bool active) { nodes_[slot].active = active; }

    const Pose& local(Slot slot) const { return nodes_[slot].local; }
    Slot parent(Slot slot) const { return nodes_[slot].parent; }
    void setLocalPosition(Slot slot, const glm::vec3& p) {
        changed(slot).local.position = p;
        moved(slot);
    }
    void setLocalRotation(Slot slot, const glm::quat& q) {
        changed(slot).local.rotation = q;
        moved(slot);
    }
    void setLocalScale(Slot slot, const glm::vec3& s) {
        changed(slot).local.scale = s;
        moved(slot);
    }

    // The pose in the world: a root's local pose, else its parent's world pose
    // carrying its local one.
    const Pose& world(Slot slot) {
        Node& node = nodes_[slot];
        return node.parent == kNoParent ? node.local : childWorld(node);
    }
    // Places the object in the world by way of its local pose; the rotation
    // is normalized.
    void setWorldPosition(Slot slot, const glm::vec3& position);
    void setWorldRotation(Slot slot, const glm::quat& rotation);
    void setWorldPose(Slot slot, const glm::vec3& position, const UnitRotation& rotation);
    // The world pose composed from the slot's local pose up through its
    // parents', innermost first, without the kept world poses: what colliders
    // are placed by, to the last bit as always.
    Pose composedUp(Slot slot) const;
    // The same from the slot up to, not including, the ancestor `below`.
    Pose composedUp(Slot slot, Slot below) const;
    // The world point of a point in the object's own frame, and back.
    glm::vec3 toWorld(Slot slot, const glm::vec3& local);
    glm::vec3 toLocal(Slot slot, const glm::vec3& world);

    // The tick of the slot's last write: later writes have later ticks.
    std::uint64_t changedAt(Slot slot) const { return nodes_[slot].changedAt; }
    std::uint64_t tick() const { return tick_; }

    // Pinning a slot whose report is not taken yet loses the report: take
    // reports first.
    void pin(Slot slot) { nodes_[slot].watch = kPinned; }
    // Appends the slots reported since the last call, in the order they were;
    // slots removed meanwhile are left out.
    void takeReports(std::vector<Slot>& into);

private:
    struct Node {
        Pose local;
        Pose world;
        std::uint64_t changedAt = 0;  // the local pose or the parent
        std::uint64_t computedAt = 0; // the world pose, 0 before the first
        Slot parent = kNoParent;
        bool plainWorld = false; // the world pose neither turns nor scales
        bool active = false;
        std::uint8_t watch = 0; // Watch
    };
    Node& changed(Slot slot) {
        Node& node = nodes_[slot];
        node.changedAt = ++tick_;
        return node;
    }
    const Pose& childWorld(Node& node);
    // Whether the parent's world pose neither turns nor scales; the identity
    // stands for a root's absent parent.
    bool parentPlain(const Node& node);
    glm::vec3 positionUnder(const Node& node, const glm::vec3& world);
    glm::quat rotationUnder(const Node& node, const glm::quat& world);

    enum Watch : std::uint8_t { kUnwatched, kPinned, kReported };
    void moved(Slot slot) {
        Node& node = nodes_[slot];
        if (node.watch != kPinned) return;
        node.watch = kReported;
        reports_.push_back(slot);
    }

    std::vector<Node> nodes_;
    std::vector<Slot> free_;
    std::uint64_t tick_ = 0;
    std::vector<Slot> reports_;
};

} // namespace sr
