#pragma once
// Drives its object round a waypoint circuit without the navigation mesh: it
// chases a point at least 10 units ahead on the route, looks further ahead,
// can vary its speed per waypoint at a limited rate, and can ask behaviours to
// run named operations when it passes waypoints. BetterWaypointFollower is the
// same behaviour under its second authored name.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/waypoints/waypoint_circuit.h"

namespace sr {

class WayPointFollower : public Behaviour {
    SR_CLASS(WayPointFollower)
public:
    Ref<SceneObject> circuitObject;
    Ref<WaypointCircuit> circuit;
    float routeSpeed = 50;
    float lookAheadDistance = 100;
    bool varyingSpeed = false;
    float initialSpeed = 0;
    float rateOfChange = 1;
    std::vector<float> waypointSpeedFactors;
    bool invokeMethods = false;
    std::vector<bool> invokeWaypointEnabled;
    std::vector<std::string> invokeNames;
    std::vector<float> invokeDelay;
    std::vector<Ref<Behaviour>> invokeObject;

    void ResetWaypointCircuit();
    void InitializeSpeeds();
    void InitializeInvoke();

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    std::size_t waypointCount() const;
    void padShortTables();
    bool callsAt(std::size_t waypoint) const;
    void passWaypoints();
    void updateSpeed(float frameTime);
    // The point to run at this frame, or none when the chased point cannot move.
    bool advanceChasedPoint(float frameTime, glm::vec3& chased);

    std::vector<float> distances;
    float progressDistance = 0;
    float currentSpeed = 0;
    int lastWaypoint = 0;
};

class BetterWaypointFollower : public WayPointFollower {
    SR_CLASS(BetterWaypointFollower)
};

} // namespace sr
