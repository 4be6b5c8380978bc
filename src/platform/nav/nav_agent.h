#pragma once
// Navigation agent: walks its object toward a destination at its speed, in
// scaled time, turning it to face where it goes. It moves over the level's
// ground in a straight line: x and z change, y stays. All agents move in one
// pass of the Navigation service (Phase::Navigation).
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/transforms.h"

namespace sr {

class NavAgent : public Component {
    SR_CLASS(NavAgent)
public:
    float speed = 3.5f;            // units per second
    float stoppingDistance = 0.0f; // stops this far short of the destination
    bool enabled = true;
    bool isStopped = false;        // holds still but keeps the destination

    void setDestination(const glm::vec3& point);
    // Forgets the destination; the agent stands until given a new one.
    void resetPath() { hasPath_ = false; }
    bool hasPath() const { return hasPath_; }
    glm::vec3 destination() const { return destination_; }
    // Ground distance left to the destination; 0 without one.
    float remainingDistance() const;

    void inspect(Inspector& in) override;

protected:
    void attached() override;
    void detached() override;

private:
    friend class Navigation;
    std::size_t index_ = 0;
    Transforms::Slot slot_ = 0; // its object's, so the pass reads the dense store only
    glm::vec3 destination_{0.0f};
    bool hasPath_ = false;
};

} // namespace sr
