#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace sr {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
    engine.addSystem(Phase::Movement, [this] { moveBodies(); });
    engine.addSystem(Phase::Contacts, [this] { findContacts(); });
}

// ---- registration -------------------------------------------------------

void PhysicsWorld::add(Collider& collider) {
    collider.index_ = colliders_.size();
    colliders_.push_back(&collider);
    unsynced_ = true;
}

void PhysicsWorld::remove(Collider& collider) {
    dropContacts(collider);
    grid_.remove(collider);
    Collider* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
}

void PhysicsWorld::add(RigidBody& body) {
    body.index_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::remove(RigidBody& body) {
    RigidBody* last = bodies_.back();
    bodies_[body.index_] = last;
    last->index_ = body.index_;
    bodies_.pop_back();
}

// ---- places -------------------------------------------------------------

void PhysicsWorld::sync() {
    for (Collider* c : colliders_) {
        const WorldShape shape = c->worldShape();
        if (c->indexed_ && shape == c->shape_) continue;
        c->shape_ = shape;
        c->indexed_ = true;
        c->moved_ = true;
        grid_.place(*c, shape.bounds());
    }
    syncedFrame_ = engine_.clock().frameCount();
    unsynced_ = false;
}

void PhysicsWorld::syncIfStale() {
    if (unsynced_ || syncedFrame_ != engine_.clock().frameCount()) sync();
}

// ---- ray casts ----------------------------------------------------------

template <class Keep>
void PhysicsWorld::trace(const Ray& ray, float maxDistance, LayerMask mask, Keep&& keep) {
    if (glm::dot(ray.direction, ray.direction) < 1e-12f || !(maxDistance >= 0)) return;
    syncIfStale();
    const auto direction = glm::normalize(ray.direction);
    float limit = maxDistance;
    grid_.visitRay(ray.origin, direction, limit, [&](Collider& c) {
        if (!(mask & layerBit(c.layer())) || !c.participates()) return;
        if (auto hit = intersectRay(c.shape_, ray.origin, direction, limit))
            keep(RaycastHit{Ref<Collider>(c), ray.origin + direction * hit->distance, hit->normal, hit->distance,
                        Ref<RigidBody>(c.attachedBody())},
                 limit);
    });
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> best;
    trace(ray, maxDistance, mask, [&](RaycastHit hit, float& limit) {
        if (best && best->distance <= hit.distance) return;
        limit = hit.distance;
        best = std::move(hit);
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    trace(ray, maxDistance, mask, [&](RaycastHit hit, float&) { hits.push_back(std::move(hit)); });
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

std::optional<RaycastHit> raycast(Engine& engine, const Ray& ray, float maxDistance, LayerMask mask) {
    return engine.service<PhysicsWorld>().raycast(ray, maxDistance, mask);
}

std::vector<RaycastHit> raycastAll(Engine& engine, const Ray& ray, float maxDistance, LayerMask mask) {
    return engine.service<PhysicsWorld>().raycastAll(ray, maxDistance, mask);
}

// ---- bodies -------------------------------------------------------------

void PhysicsWorld::moveBodies() {
    const float step = static_cast<float>(engine_.clock().deltaTime());
    for (RigidBody* body : bodies_) {
        if (body->isKinematic) {
            body->pendingForce_ = body->pendingImpulse_ = glm::vec3(0.0f);
            continue;
        }
        SceneObject& object = body->object();
        if (step <= 0 || !object.activeInHierarchy()) continue; // forces wait for the world to run
        if (!(body->mass > 0)) {
            engine_.log().warning("RigidBody on \"" + object.name() + "\" has mass " + formatNumber(body->mass) +
                                  "; using 1");
            body->mass = 1.0f;
        }
        auto& v = body->velocity;
        v += (body->pendingImpulse_ + body->pendingForce_ * step) / body->mass;
        if (body->useGravity) v += gravity * step;
        for (int axis = 0; axis < 3; ++axis)
            if (body->constraints & (Freeze::PositionX << axis)) v[axis] = 0;
        body->pendingForce_ = body->pendingImpulse_ = glm::vec3(0.0f);
        if (v != glm::vec3(0.0f)) object.setPosition(object.position() + v * step);
    }
}

// ---- contacts -----------------------------------------------------------

void PhysicsWorld::findContacts() {
    sync();
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entries;
    for (Collider* c : colliders_) {
        if (!c->participates()) {
            dropContacts(*c);
            c->participated_ = false;
            continue;
        }
        if (!c->participated_) {
            c->participated_ = true;
            c->moved_ = true;
            c->contactMiddle_ = c->shape_.middle();
        }
        if (c->moved_) refreshContacts(*c, entries);
    }
    for (Collider* c : colliders_) {
        c->moved_ = false;
        c->contactMiddle_ = c->shape_.middle();
    }
    // Hooks may destroy either collider; the Refs notice.
    for (auto& [x, y] : entries) {
        if (x && y) runContactHooks(*x, *y);
        if (x && y) runContactHooks(*y, *x);
    }
}

void PhysicsWorld::refreshContacts(Collider& c, std::vector<std::pair<Ref<Collider>, Ref<Collider>>>& entries) {
    RigidBody* body = c.attachedBody();
    const bool sweeps = body && body->continuous;
    const auto path = WorldShape::round(c.contactMiddle_, c.shape_.middle(), c.shape_.innerRadius());
    Aabb area = c.shape_.bounds();
    if (sweeps) area = area.merged(path.bounds());

    auto& touching = scratch_;
    touching.clear();
    grid_.visitBox(area, [&](Collider& other) {
        if (&other == &c || (!c.isTrigger && !other.isTrigger) || !other.participates()) return;
        RigidBody* otherBody = other.attachedBody();
        if (body == otherBody || (!body && !otherBody)) return;
        if (overlaps(c.shape_, other.shape_) || (sweeps && overlaps(path, other.shape_))) touching.push_back(&other);
    });

    for (Collider* was : std::vector(c.touching_))
        if (std::find(touching.begin(), touching.end(), was) == touching.end()) {
            std::erase(c.touching_, was);
            std::erase(was->touching_, &c);
        }
    for (Collider* now : touching)
        if (std::find(c.touching_.begin(), c.touching_.end(), now) == c.touching_.end()) {
            c.touching_.push_back(now);
            now->touching_.push_back(&c);
            entries.emplace_back(Ref<Collider>(c), Ref<Collider>(*now));
        }
}

void PhysicsWorld::dropContacts(Collider& c) {
    for (Collider* other : c.touching_) std::erase(other->touching_, &c);
    c.touching_.clear();
}

void PhysicsWorld::runContactHooks(Collider& on, Collider& other) {
    for (const auto& component : std::vector(on.object().components())) {
        if (other.isDestroyed()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && behaviour->isActiveAndEnabled())
            engine_.guarded(*behaviour, "onTriggerContact", [&] { behaviour->onTriggerContact(other); });
    }
}

} // namespace sr
