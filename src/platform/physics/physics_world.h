#pragma once
// The physics world, one per engine (engine.service<PhysicsWorld>()):
// ray casts against colliders, trigger contacts, and rigid-body motion.
//
// Each frame, bodies move in Phase::Bodies; in Phase::Contacts the world
// reads the places of colliders that may meet others and runs the
// trigger-contact hooks. A contact counts when at least one of the two
// colliders is a trigger, at least one is carried by a rigid body (not the
// same body), and their layers contact each other (every pair of layers does
// unless turned off). The hook runs once per entry on the behaviours of both
// colliders' objects. Colliders of a layer with no contacting layer in use
// cost nothing in the contact pass.
//
// Rays see colliders where their objects stand when they are cast (through
// their own filing, ray_filing.h); the contact pass reads places once a
// frame. Layers run from 0 to 31: colliders on other layers take no part in
// ray casts or contacts.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/dense_list.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_grid.h"
#include "platform/physics/ray_filing.h"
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

    // Reads every collider's place from its object now, for the contacts' grid.
    void sync();

    // Whether colliders on layers a and b make trigger contacts (both ways).
    // Turning a pair off ends the contacts it has.
    void setLayersContact(int a, int b, bool contact);
    bool layersContact(int a, int b) const;
    // The layers this layer's colliders meet, all others turned off.
    void setLayerContacts(int layer, LayerMask partners);

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Called by colliders and bodies as they are added, moved to another
    // layer and removed.
    void add(Collider& collider);
    void remove(Collider& collider);
    void relayer(Collider& collider);
    void reshaped(Collider& collider) { rays_.reshaped(collider); }
    void add(RigidBody& body);
    void remove(RigidBody& body);
    // A body turned kinematic or back, or took a force while kinematic.
    void bodyChanged(RigidBody& body);

private:
    static constexpr int kLayers = 32;
    using Entries = std::vector<std::pair<Ref<Collider>, Ref<Collider>>>;

    // The colliders filed under one layer, with their own grid so that a
    // contact refresh reads only the layers it meets.
    struct Layer {
        std::vector<Collider*> colliders;
        ColliderGrid grid;
        // Every collider looks for contacts at the next pass: the layer was
        // left out of the last one, or given a partner.
        bool lookAgain = true;
    };

    static std::size_t index(int layer) { return static_cast<std::size_t>(layer); }
    Layer& slot(int layer) { return layers_[index(layer)]; }
    template <class Keep>
    void trace(const Ray& ray, float maxDistance, LayerMask mask, Keep&& keep);
    bool knownLayer(int layer); // else logs
    void file(Collider& collider);
    void unfile(Collider& collider);
    void syncLayers(LayerMask layers);
    void moveBodies();
    void findContacts();
    void passLayer(int layer, Entries& entries);
    void refreshContacts(Collider& collider, LayerMask partners, Entries& entries);
    void dropContacts(Collider& collider, LayerMask layers = kAllLayers);
    void runContactHooks(Collider& on, Collider& other);

    Engine& engine_;
    std::array<Layer, kLayers + 1> layers_; // the last files colliders on layers out of range
    RayFiling rays_;
    std::array<LayerMask, kLayers> contacts_;
    LayerMask used_ = 0; // layers with colliders
    DenseList<RigidBody, &RigidBody::index_> bodies_;
    // By body index, what the pass has to do with it: a crowd's kinematic
    // bodies cost a zero byte each, not a visit.
    static constexpr std::uint8_t kMoves = 1, kDropForces = 2;
    std::vector<std::uint8_t> bodyWork_;
    std::vector<Collider*> scratch_; // what one refresh finds
};

} // namespace sr
