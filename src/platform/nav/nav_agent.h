#pragma once
// Navigation agent: walks its object toward a destination at its speed, in
// scaled time, turning it to face where it goes. It moves over the level's
// ground in a straight line: x and z change, y stays. All agents move in one
// pass of the Navigation service (Phase::Navigation), which keeps what the
// pass reads of them in one dense array; the component is the handle to its
// entry.
#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/nav/navigation.h"

namespace sr {

class NavAgent : public Component {
    SR_CLASS(NavAgent)
public:
    // Units per second.
    float speed() const { return state().speed; }
    void setSpeed(float speed) { state().speed = speed; }
    // Stops this far short of the destination.
    float stoppingDistance() const { return state().stoppingDistance; }
    void setStoppingDistance(float distance) { state().stoppingDistance = distance; }
    bool enabled() const { return state().enabled; }
    void setEnabled(bool enabled) { state().enabled = enabled; }
    // Holds still but keeps the destination.
    bool isStopped() const { return state().isStopped; }
    void setStopped(bool stopped) { state().isStopped = stopped; }

    void setDestination(const glm::vec3& point);
    // Forgets the destination; the agent stands until given a new one.
    void resetPath() { state().hasPath = false; }
    bool hasPath() const { return state().hasPath; }
    glm::vec3 destination() const { return state().destination; }
    // Ground distance left to the destination; 0 without one.
    float remainingDistance() const;

    void inspect(Inspector& in) override;

protected:
    void attached() override;
    void detached() override;

private:
    friend class Navigation;
    // Its entry, or a blank one once the agent has left the service.
    Navigation::Agent& state() const;
    Navigation* navigation_ = nullptr;
    std::size_t index_ = 0;
};

} // namespace sr
