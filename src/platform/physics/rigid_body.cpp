/*
 * Gathers a body's forces until the physics world takes them, and while the body is attached tells
 * that world when it joins, leaves or flips its kinematic state.
 */
#include "platform/physics/rigid_body.h"

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace sr {

KinematicSwitch& KinematicSwitch::operator=(bool on) {
    if (on == on_) return *this;
    on_ = on;
    if (body_.world_) body_.world_->bodyChanged(body_);
    return *this;
}

void RigidBody::addForce(const glm::vec3& force, ForceMode mode) {
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    if (isKinematic && world_) world_->bodyChanged(*this); // dropped by the next pass
}

void RigidBody::inspect(Inspector& in) {
    in.field("mass", mass);
    in.field("useGravity", useGravity);
    // Writes go through the switch's own assignment, so a flip made in the inspector reaches the
    // world too.
    in.field("isKinematic", Toggle{[this] { return bool(isKinematic); }, [this](bool on) { isKinematic = on; }});
}

void RigidBody::attached() {
    world_ = &engine().service<PhysicsWorld>();
    world_->add(*this);
}

void RigidBody::detached() {
    world_->remove(*this);
    world_ = nullptr;
}

} // namespace sr
