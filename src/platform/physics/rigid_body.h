#pragma once
// Rigid body: moves its object from forces, in scaled time. There is no
// collision response; a body only carries its colliders into trigger
// contacts. Kinematic bodies are moved by whoever moves their object.
#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace sr {

// Constraint bits. Bodies never turn by themselves, so the rotation bits only
// record the author's intent.
struct Freeze {
    static constexpr unsigned None = 0;
    static constexpr unsigned PositionX = 1 << 0, PositionY = 1 << 1, PositionZ = 1 << 2;
    static constexpr unsigned RotationX = 1 << 3, RotationY = 1 << 4, RotationZ = 1 << 5;
    static constexpr unsigned Position = PositionX | PositionY | PositionZ;
    static constexpr unsigned Rotation = RotationX | RotationY | RotationZ;
    static constexpr unsigned All = Position | Rotation;
};

enum class ForceMode {
    Force,   // spread over the next step: velocity += force / mass * step
    Impulse, // at once: velocity += impulse / mass
};

class PhysicsWorld;
class RigidBody;

// Whether whoever moves the body's object moves it (true), not its forces.
// Reads and assigns as a bool; a flip tells the physics world, so that its
// pass over bodies leaves kinematic ones out.
class KinematicSwitch {
public:
    KinematicSwitch(const KinematicSwitch&) = delete; // one body's own
    KinematicSwitch& operator=(bool on);
    operator bool() const { return on_; }

private:
    friend class RigidBody;
    explicit KinematicSwitch(RigidBody& body) : body_(body) {}
    RigidBody& body_;
    bool on_ = false;
};

class RigidBody : public Component {
    SR_CLASS(RigidBody)
public:
    float mass = 1.0f;
    glm::vec3 velocity{0.0f};
    bool useGravity = false; // off by default: nothing would hold the body up
    KinematicSwitch isKinematic{*this};
    // Test contacts along the path moved since the last frame, so that a fast
    // body does not pass through a thin trigger between two frames.
    bool continuous = false;
    unsigned constraints = Freeze::None;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    void inspect(Inspector& in) override;

protected:
    void attached() override;
    void detached() override;

private:
    friend class PhysicsWorld;
    friend class KinematicSwitch;
    PhysicsWorld* world_ = nullptr; // while attached
    std::size_t index_ = 0;
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
};

} // namespace sr
