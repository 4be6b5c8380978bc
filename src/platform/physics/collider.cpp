/*
 * Turns colliders' local centres and sizes into world shapes, and tells the PhysicsWorld service
 * when a collider comes, goes, changes layer or changes shape. The shapeAt methods depend only on
 * the given pose and the collider's own measures, so they can be asked about any pose.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace sr {

namespace {
// Scale, then rotation, then position: centre (1, 0, 0) at scale 2, turned 90 degrees about y,
// lands at (0, 0, -2) from the position. A negative scale mirrors the centre, while sizes use its
// absolute value.
glm::vec3 placedCentre(const Pose& pose, const glm::vec3& local) {
    return pose.position + pose.rotation * (pose.scale * local);
}
} // namespace

const std::string& Collider::tag() const { return object().tag(); }

int Collider::layer() const { return object().layer(); }

bool Collider::participates() const { return enabled && !isDestroyed() && object().activeInHierarchy(); }

RigidBody* Collider::attachedBody() const {
    for (const SceneObject* o = &object(); o; o = o->parent())
        if (auto* body = o->get<RigidBody>()) return body;
    return nullptr;
}

void Collider::inspect(Inspector& in) {
    in.field("enabled", enabled);
    in.field("isTrigger", isTrigger);
    reshaped(); // what inspects may write the measures' storage
}

void Collider::reshaped() {
    if (carrier_ != Transforms::kNoParent) engine().service<PhysicsWorld>().reshaped(*this);
}

void Collider::attached() {
    // Stored before add, so the world finds the slot already set.
    slot_ = object().transformSlot();
    engine().service<PhysicsWorld>().add(*this);
}

void Collider::detached() { engine().service<PhysicsWorld>().remove(*this); }

void Collider::layerChanged() { engine().service<PhysicsWorld>().relayer(*this); }

WorldShape SphereCollider::shapeAt(const Pose& pose) const {
    const auto scale = glm::abs(pose.scale);
    const auto c = placedCentre(pose, center);
    // The largest axis sets the radius: 0.5 at scale (1, 3, 2) gives 1.5. Equal ends make the
    // round shape a sphere.
    return WorldShape::round(c, c, radius.get() * std::max({scale.x, scale.y, scale.z}));
}

void SphereCollider::inspect(Inspector& in) {
    Collider::inspect(in);
    in.field("radius", radius.storage());
}

WorldShape BoxCollider::shapeAt(const Pose& pose) const {
    return WorldShape::box(placedCentre(pose, center), pose.rotation, 0.5f * size.get() * glm::abs(pose.scale));
}

WorldShape CapsuleCollider::shapeAt(const Pose& pose) const {
    const auto scale = glm::abs(pose.scale);
    const float r = radius.get() * std::max(scale.x, scale.z);
    // Half the straight part between the caps. Radius 0.5 and height 2 give 0.5 at scale 1; at
    // scale (3, 1, 1) the radius is 1.5, the result is held at 0 and a sphere remains.
    const float halfSegment = std::max(0.0f, 0.5f * height.get() * scale.y - r);
    const auto c = placedCentre(pose, center);
    const auto axis = pose.rotation * glm::vec3(0, halfSegment, 0);
    return WorldShape::round(c - axis, c + axis, r);
}

void CapsuleCollider::inspect(Inspector& in) {
    Collider::inspect(in);
    in.field("radius", radius.storage());
    in.field("height", height.storage());
}

} // namespace sr
