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

// Positions are in world space; parent (a level's content, say) only groups the objects.
WaypointCircuit& addWaypointRoute(Scene& scene, const std::string& name, const std::vector<glm::vec3>& points,
                                  SceneObject* parent = nullptr);
BetterWaypointFollower& addPatrolVehicle(Scene& scene, const PatrolRoute& patrol, SceneObject* parent = nullptr);

} // namespace sr
