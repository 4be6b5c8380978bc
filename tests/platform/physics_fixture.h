/*
 * Gives the physics tests one-line builders, each making a new object with a single collider at a
 * given position, and a shortcut for closest-hit rays into the engine's physics world.
 */
#pragma once
// A fresh engine with helpers that place colliders and bodies.
#include <string>

#include "engine_fixture.h"
#include "platform/physics/physics.h"

namespace sr::test {

class PhysicsTest : public EngineTest {
protected:
    PhysicsWorld& world() { return engine->service<PhysicsWorld>(); }

    // The engine owns the object; the reference ends with it.
    SphereCollider& sphere(const std::string& name, glm::vec3 at, float radius = 1.0f) {
        auto& c = engine->createObject(name).add<SphereCollider>();
        c.object().setPosition(at);
        c.radius = radius;
        return c;
    }
    // Size is the full edge length: 2 puts the faces 1 from the centre.
    BoxCollider& box(const std::string& name, glm::vec3 at, glm::vec3 size = glm::vec3(2.0f)) {
        auto& c = engine->createObject(name).add<BoxCollider>();
        c.object().setPosition(at);
        c.size = size;
        return c;
    }
    // Height includes both round caps.
    CapsuleCollider& capsule(const std::string& name, glm::vec3 at, float radius, float height) {
        auto& c = engine->createObject(name).add<CapsuleCollider>();
        c.object().setPosition(at);
        c.radius = radius;
        c.height = height;
        return c;
    }
    // The direction may have any length.
    std::optional<RaycastHit> cast(glm::vec3 from, glm::vec3 direction, float range = kUnlimited,
                                   LayerMask mask = kAllLayers) {
        return world().raycast({from, direction}, range, mask);
    }
};

} // namespace sr::test
