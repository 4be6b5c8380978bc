#pragma once
// Colliders: sphere, box and capsule volumes on scene objects. A collider is
// solid or a trigger, takes its tag and layer from its object, and follows the
// object's world transform. Colliders that are disabled or whose object is
// inactive take no part in ray casts or contacts. Their centres and sizes
// read and assign as plain values (shape_measure.h).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/physics/geometry.h"
#include "platform/physics/shape_measure.h"

namespace sr {

class RigidBody;

class Collider : public Component {
public:
    template <class T>
    using Measure = ShapeMeasure<Collider, T>;

    bool enabled = true;
    bool isTrigger = false;
    Measure<glm::vec3> center{*this, glm::vec3(0.0f)}; // in the object's own frame

    const std::string& tag() const;
    int layer() const;
    // Enabled and on an active, living object.
    bool participates() const;
    // The body that moves this collider: its object's, else the nearest ancestor's.
    RigidBody* attachedBody() const;
    // The volume where the object stands now.
    WorldShape worldShape() const { return shapeAt(worldPose(object())); }
    virtual WorldShape shapeAt(const Pose& pose) const = 0;

    void inspect(Inspector& in) override;
    // A centre or size changed.
    void reshaped();

protected:
    void attached() override;
    void detached() override;
    void layerChanged() override;

private:
    friend class PhysicsWorld;
    friend class ColliderGrid;
    friend class RayGrid;
    friend class RayFiling;

    // Kept by the physics world.
    Transforms::Slot slot_ = 0; // its object's, so a sync reads the dense store only
    int filedLayer_ = 0;
    std::size_t index_ = 0; // in its layer's list
    WorldShape shape_;           // as of the last sync
    bool indexed_ = false;
    bool moved_ = false;         // since the last contact pass
    bool participated_ = false;  // at the last contact pass
    glm::vec3 contactMiddle_{0.0f};
    std::vector<Collider*> touching_;

    // Kept by the grid.
    glm::ivec3 cellsFrom_{0}, cellsTo_{-1};
    bool oversized_ = false;
    bool placed_ = false;
    std::uint32_t visit_ = 0;

    // Kept by the rays' filing.
    std::uint32_t rayIndex_ = 0;
    Transforms::Slot carrier_ = Transforms::kNoParent; // none while not filed
};

class SphereCollider : public Collider {
    SR_CLASS(SphereCollider)
public:
    Measure<float> radius{*this, 0.5f};
    WorldShape shapeAt(const Pose& pose) const override;
    void inspect(Inspector& in) override;
};

class BoxCollider : public Collider {
    SR_CLASS(BoxCollider)
public:
    Measure<glm::vec3> size{*this, glm::vec3(1.0f)};
    WorldShape shapeAt(const Pose& pose) const override;
};

// Upright along the object's own y axis; height includes both caps.
class CapsuleCollider : public Collider {
    SR_CLASS(CapsuleCollider)
public:
    Measure<float> radius{*this, 0.5f};
    Measure<float> height{*this, 2.0f};
    WorldShape shapeAt(const Pose& pose) const override;
    void inspect(Inspector& in) override;
};

} // namespace sr
