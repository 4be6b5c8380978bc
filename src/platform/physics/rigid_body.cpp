#include "platform/physics/rigid_body.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace sr {

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
}

void RigidBody::inspect(Inspector& in) {
    in.field("mass", mass);
    in.field("useGravity", useGravity);
    in.field("isKinematic", isKinematic);
}

void RigidBody::attached() { engine().service<PhysicsWorld>().add(*this); }

void RigidBody::detached() { engine().service<PhysicsWorld>().remove(*this); }

} // namespace sr
