#pragma once
// Authoring of vehicles that patrol a closed waypoint route and flash their
// headlights at one waypoint every lap.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "characters/way_point_follower.h"
#include "platform/core/scene.h"

namespace sr {

struct PatrolRoute {
    std::string name; // the vehicle; its route is "<name>Route"
    std::vector<glm::vec3> waypoints;
    float speed = 8;
    int flashAtWaypoint = 0; // headlights flash once per lap after passing this waypoint
    float flashDelay = 0.3f;
};

WaypointCircuit& addWaypointRoute(Scene& scene, const std::string& name, const std::vector<glm::vec3>& points);
BetterWaypointFollower& addPatrolVehicle(Scene& scene, const PatrolRoute& patrol);

} // namespace sr
