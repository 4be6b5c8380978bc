#pragma once
// The physics world, one per engine (engine.service<PhysicsWorld>()):
// ray casts against colliders, trigger contacts, and rigid-body motion.
//
// Each frame, bodies move in Phase::Movement; in Phase::Contacts the world
// reads every collider's place from its object and runs the trigger-contact
// hooks. A contact counts when at least one of the two colliders is a trigger
// and at least one is carried by a rigid body (not the same body); the hook
// runs once per entry on the behaviours of both colliders' objects.
//
// Queries see colliders where their objects stood at the start of the frame's
// first query; call sync() after moving objects to query the new places in the
// same frame.
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_grid.h"
#include "platform/physics/raycast.h"
#include "platform/physics/rigid_body.h"

namespace sr {

class Engine;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // See raycast.h.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kUnlimited, LayerMask mask = kAllLayers);
    // Every hit along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kUnlimited, LayerMask mask = kAllLayers);

    // Reads every collider's place from its object now.
    void sync();

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Called by colliders and bodies as they are added and removed.
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(RigidBody& body);
    void remove(RigidBody& body);

private:
    template <class Keep>
    void trace(const Ray& ray, float maxDistance, LayerMask mask, Keep&& keep);
    void syncIfStale();
    void moveBodies();
    void findContacts();
    void refreshContacts(Collider& collider, std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& entries);
    void dropContacts(Collider& collider);
    void runContactHooks(Collider& on, Collider& other);

    Engine& engine_;
    ColliderGrid grid_;
    std::vector<Collider*> colliders_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> scratch_; // contacts found in one refresh
    long syncedFrame_ = -1;
    bool unsynced_ = false; // colliders added since the last sync
};

} // namespace sr
