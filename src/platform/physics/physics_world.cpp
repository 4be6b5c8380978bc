/*
 * Files colliders by layer, moves rigid bodies, casts rays and finds trigger contacts. Each
 * collider is filed twice: in its layer's grid, which the contact pass refreshes, and in the ray
 * filing, which is brought up to date before a cast. The contact pass places the shapes of all
 * layers that can meet, then compares each moved collider with its partners' grids, and runs the
 * hooks once all the lists are settled. A touching pair stands in the touching_ list of both
 * colliders, so code that changes one list has to change the other too.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include <glm/gtx/component_wise.hpp>

#include "platform/core/engine.h"

namespace sr {

namespace {

// Calls visit(layer) for each layer in the mask, lowest first.
template <class Visit>
void eachLayer(LayerMask layers, Visit&& visit) {
    // Clears the lowest set bit each round: the mask 0b1010 visits 1, becomes 0b1000, visits 3 and
    // ends at 0.
    for (; layers; layers &= layers - 1) visit(std::countr_zero(layers));
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), rays_(engine.transforms()) {
    static_assert(RayFiling::kGrids == kLayers + 1, "a ray grid for each layer, as the colliders are filed");
    contacts_.fill(kAllLayers);
    // Both systems capture this, so the world has to stay at its address while the engine runs
    // them.
    engine.addSystem(Phase::Bodies, [this] { moveBodies(); });
    engine.addSystem(Phase::Contacts, [this] { findContacts(); });
}

// ---- registration -------------------------------------------------------

void PhysicsWorld::add(Collider& collider) { file(collider); }

void PhysicsWorld::remove(Collider& collider) {
    // Partners hold plain pointers to this collider, which would dangle if their lists were not
    // cleared too.
    dropContacts(collider);
    unfile(collider);
}

void PhysicsWorld::relayer(Collider& collider) {
    dropContacts(collider);
    // Goes by filedLayer_, not layer(), so the collider leaves the list it is really in even
    // though its layer has already changed. With its contacts dropped, a pair that still touches
    // enters again.
    unfile(collider);
    file(collider);
}

void PhysicsWorld::file(Collider& c) {
    const int layer = c.layer();
    // A layer out of range has no bit, so its colliders go into the extra slot after the last
    // layer, and used_ does not count them.
    c.filedLayer_ = layerBit(layer) ? layer : kLayers;
    Layer& home = slot(c.filedLayer_);
    c.index_ = home.colliders.size();
    home.colliders.push_back(&c);
    // Makes the next sync place it whether or not its shape changed, and the next pass start its
    // sweep from where it stands then.
    c.indexed_ = false;
    c.participated_ = false;
    used_ |= layerBit(c.filedLayer_);
    rays_.add(c);
}

void PhysicsWorld::unfile(Collider& c) {
    rays_.remove(c);
    Layer& home = slot(c.filedLayer_);
    home.grid.remove(c);
    Collider* last = home.colliders.back();
    // The last collider fills the gap, so removal takes no shifting but changes the order; the
    // moved one must learn its new index. Removing the last one just rewrites itself before the
    // pop.
    home.colliders[c.index_] = last;
    last->index_ = c.index_;
    home.colliders.pop_back();
    if (home.colliders.empty()) used_ &= ~layerBit(c.filedLayer_);
}

void PhysicsWorld::add(RigidBody& body) {
    bodies_.add(body);
    bodyWork_.push_back(0);
    bodyChanged(body);
}

void PhysicsWorld::remove(RigidBody& body) {
    bodyWork_[body.index_] = bodyWork_.back(); // as the list swaps its last into the gap
    bodyWork_.pop_back();
    bodies_.remove(body);
}

void PhysicsWorld::bodyChanged(RigidBody& body) {
    const bool forces = body.pendingForce_ != glm::vec3(0.0f) || body.pendingImpulse_ != glm::vec3(0.0f);
    // A body that is not kinematic needs a visit even without forces, for its velocity and
    // gravity; a kinematic one only when there are forces to clear.
    bodyWork_[body.index_] = body.isKinematic ? (forces ? kDropForces : 0) : kMoves;
}

// ---- layer contacts -----------------------------------------------------

bool PhysicsWorld::knownLayer(int layer) {
    if (layerBit(layer)) return true;
    engine_.log().warning("Physics: no layer " + std::to_string(layer) + "; layers run from 0 to 31");
    return false;
}

void PhysicsWorld::setLayersContact(int a, int b, bool contact) {
    if (!knownLayer(a) || !knownLayer(b)) return;
    auto& rowA = contacts_[index(a)];
    auto& rowB = contacts_[index(b)];
    if (contact) {
        rowA |= layerBit(b);
        rowB |= layerBit(a);
        // Looking from one side is enough, since a contact found there is recorded on both
        // colliders.
        slot(a).lookAgain = true; // for partners already touching
        return;
    }
    rowA &= ~layerBit(b);
    rowB &= ~layerBit(a);
    for (Collider* c : slot(a).colliders) dropContacts(*c, layerBit(b));
}

bool PhysicsWorld::layersContact(int a, int b) const {
    // The bit test comes first, so a layer out of range gives false before it can index the table.
    return layerBit(a) && (contacts_[index(a)] & layerBit(b));
}

void PhysicsWorld::setLayerContacts(int layer, LayerMask partners) {
    if (!knownLayer(layer)) return;
    for (int other = 0; other < kLayers; ++other) setLayersContact(layer, other, (partners & layerBit(other)) != 0);
}

// ---- places -------------------------------------------------------------

void PhysicsWorld::sync() { syncLayers(kAllLayers); }

void PhysicsWorld::syncLayers(LayerMask layers) {
    const Transforms& transforms = engine_.transforms();
    eachLayer(layers & used_, [&](int l) {
        Layer& layer = slot(l);
        for (Collider* c : layer.colliders) {
            const WorldShape shape = c->shapeAt(transforms.composedUp(c->slot_));
            // An equal shape leaves moved_ as it was. Only the contact pass clears that flag, so a
            // sync() between two passes loses no movement, and the sweep still starts from the
            // last pass.
            if (c->indexed_ && shape == c->shape_) continue;
            c->shape_ = shape;
            c->indexed_ = true;
            c->moved_ = true;
            layer.grid.place(*c, shape.bounds());
        }
    });
}

// ---- ray casts ----------------------------------------------------------

template <class Keep>
void PhysicsWorld::trace(const Ray& ray, float maxDistance, LayerMask mask, Keep&& keep) {
    // Scaled first, so a direction with huge components does not square to infinity.
    const float largest = glm::compMax(glm::abs(ray.direction));
    // The negated comparisons refuse NaN along with zero directions and negative distances.
    if (!(largest > 0) || !std::isfinite(largest) || !(maxDistance >= 0)) return;
    rays_.catchUp();
    const auto direction = glm::normalize(ray.direction / largest);
    // keep may lower this limit, and shapes visited later are then tested only up to it.
    float limit = maxDistance;
    auto visit = [&](Collider& c, const WorldShape& shape) {
        if (!c.participates()) return;
        if (auto hit = intersectRay(shape, ray.origin, direction, limit))
            keep(RaycastHit{Ref<Collider>(c), ray.origin + direction * hit->distance, hit->normal, hit->distance,
                        Ref<RigidBody>(c.attachedBody())},
                 limit);
    };
    rays_.visitRay(mask & used_, ray.origin, direction, limit, visit);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, LayerMask mask) {
    std::optional<RaycastHit> best;
    trace(ray, maxDistance, mask, [&](RaycastHit hit, float& limit) {
        // On equal distances the collider visited first stays.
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
    // In the list's order, as every body was visited once; the zero bytes
    // (kinematic bodies without forces) go by eight at a time.
    const std::size_t count = bodies_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The check keeps the eight-byte read inside the list. With 20 idle bodies, i goes 0, 8,
        // 16; there 24 > 20, so the last four bytes are tested singly. The 7 added below and the
        // loop's own step make eight.
        if (i + 8 <= count) {
            std::uint64_t eight;
            std::memcpy(&eight, &bodyWork_[i], sizeof eight);
            if (!eight) {
                i += 7;
                continue;
            }
        }
        if (!bodyWork_[i]) continue;
        RigidBody* body = bodies_[i];
        if (body->isKinematic) { // forces mean nothing to it
            // Cleared so that forces given now do not strike at once if the body later stops being
            // kinematic.
            body->pendingForce_ = body->pendingImpulse_ = glm::vec3(0.0f);
            bodyWork_[i] = 0;
            continue;
        }
        SceneObject& object = body->object();
        if (step <= 0 || !object.activeInHierarchy()) continue; // forces wait for the world to run
        // Written so that a NaN mass is caught as well. The mass is stored back, so the warning
        // does not repeat each frame.
        if (!(body->mass > 0)) {
            engine_.log().warning("RigidBody on \"" + object.name() + "\" has mass " + formatNumber(body->mass) +
                                  "; using 1");
            body->mass = 1.0f;
        }
        auto& v = body->velocity;
        // An impulse counts whole, a force for the length of the step: impulse 4, force 10, step
        // 0.1 and mass 2 add (4 + 1) / 2 = 2.5. The position below uses this new velocity.
        v += (body->pendingImpulse_ + body->pendingForce_ * step) / body->mass;
        if (body->useGravity) v += gravity * step;
        // Runs after forces and gravity, so a frozen axis builds up no speed. The shift needs the
        // three position flags to be neighbouring bits in x, y, z order.
        for (int axis = 0; axis < 3; ++axis)
            if (body->constraints & (Freeze::PositionX << axis)) v[axis] = 0;
        body->pendingForce_ = body->pendingImpulse_ = glm::vec3(0.0f);
        if (v != glm::vec3(0.0f)) object.setPosition(object.position() + v * step);
    }
}

// ---- contacts -----------------------------------------------------------

void PhysicsWorld::findContacts() {
    rays_.settle();
    LayerMask meeting = 0; // layers with a contacting layer in use
    eachLayer(used_, [&](int l) { meeting |= (contacts_[index(l)] & used_) ? layerBit(l) : 0; });
    // Layers left out are not synced, so their shapes and sweep starts grow stale; they look
    // afresh once they have a partner.
    eachLayer(used_ & ~meeting, [&](int l) { slot(l).lookAgain = true; });
    // All meeting layers are placed before the first one is passed, as a refresh reads its
    // partners' shapes. The contact table is symmetric, so those partners are in this mask too.
    syncLayers(meeting);
    Entries entries;
    // Entries are only collected here, so hooks cannot change the collider lists while they are
    // being walked.
    eachLayer(meeting, [&](int l) { passLayer(l, entries); });
    // Hooks may destroy either collider; the Refs notice.
    for (auto& [x, y] : entries) {
        if (x && y) runContactHooks(*x, *y);
        if (x && y) runContactHooks(*y, *x);
    }
}

void PhysicsWorld::passLayer(int l, Entries& entries) {
    Layer& layer = slot(l);
    const bool lookAgain = std::exchange(layer.lookAgain, false);
    const LayerMask partners = contacts_[index(l)] & used_;
    for (Collider* c : layer.colliders) {
        if (!c->participates()) {
            dropContacts(*c);
            c->participated_ = false;
            continue;
        }
        if (!c->participated_ || lookAgain) { // no sweep across the time it took no part
            c->participated_ = true;
            c->moved_ = true;
            c->contactMiddle_ = c->shape_.middle();
        }
        // If only the partner moved, the partner's own refresh finds or ends the contact for both.
        if (!c->moved_) continue;
        refreshContacts(*c, partners, entries);
        c->moved_ = false;
        c->contactMiddle_ = c->shape_.middle(); // its next sweep starts here
    }
}

void PhysicsWorld::refreshContacts(Collider& c, LayerMask partners, Entries& entries) {
    // Most moves meet nothing, so the shapes are tested, and the bodies looked
    // up, only for what the grid finds near.
    const auto path = WorldShape::round(c.contactMiddle_, c.shape_.middle(), c.shape_.innerRadius());
    const Aabb area = c.shape_.bounds().merged(path.bounds()); // as far as a sweep reaches
    auto& touching = scratch_;
    touching.clear();
    auto near = [&](Collider& other) {
        if (&other != &c && (c.isTrigger || other.isTrigger) && other.participates()) touching.push_back(&other);
    };
    eachLayer(partners, [&](int l) { slot(l).grid.visitBox(area, near); });
    RigidBody* body = touching.empty() ? nullptr : c.attachedBody();
    const bool sweeps = body && body->continuous;
    std::erase_if(touching, [&](Collider* other) {
        if (!overlaps(c.shape_, other->shape_) && !(sweeps && overlaps(path, other->shape_))) return true;
        RigidBody* otherBody = other->attachedBody();
        return body == otherBody || (!body && !otherBody);
    });

    // Walks a copy, since the loop erases from the list itself.
    for (Collider* was : std::vector(c.touching_))
        if (std::find(touching.begin(), touching.end(), was) == touching.end()) {
            std::erase(c.touching_, was);
            std::erase(was->touching_, &c);
        }
    for (Collider* now : touching)
        if (std::find(c.touching_.begin(), c.touching_.end(), now) == c.touching_.end()) {
            // Both lists are filled at once, so when the partner is refreshed later it finds the
            // pair known and adds no second entry.
            c.touching_.push_back(now);
            now->touching_.push_back(&c);
            entries.emplace_back(Ref<Collider>(c), Ref<Collider>(*now));
        }
}

void PhysicsWorld::dropContacts(Collider& c, LayerMask layers) {
    std::erase_if(c.touching_, [&](Collider* other) {
        if (!(layers & layerBit(other->filedLayer_))) return false;
        std::erase(other->touching_, &c);
        return true;
    });
}

void PhysicsWorld::runContactHooks(Collider& on, Collider& other) {
    for (auto* component : on.object().componentsNow()) {
        // Asked before each component, as an earlier hook may have destroyed the other collider.
        if (other.isDestroyed()) return;
        auto* behaviour = dynamic_cast<Behaviour*>(component);
        if (behaviour && behaviour->isActiveAndEnabled())
            engine_.guarded(*behaviour, "onTriggerContact", [&] { behaviour->onTriggerContact(other); });
    }
}

} // namespace sr
