#pragma once
// A closed route through ordered waypoint objects, walked in straight stretches.
// Distances along it use the cumulative straight-line measure of
// route_distances.h, so the point at table entry k is waypoint k; any distance,
// negative or past the end, wraps around the loop.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace sr {

struct RoutePoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f}; // along the stretch the point lies on; zero on a route of no length
};

class WaypointCircuit : public Component {
    SR_CLASS(WaypointCircuit)
public:
    std::vector<Ref<SceneObject>> waypoints;

    // Waypoint positions are read on first use; call after moving waypoints.
    void refresh();

    std::size_t waypointCount() const { return waypoints.size(); }
    // Where the waypoints stand now; throws when there are none or one is gone.
    std::vector<glm::vec3> waypointPositions() const;
    float length();
    RoutePoint routePoint(float distance);
    glm::vec3 routePosition(float distance) { return routePoint(distance).position; }

private:
    void ensureMeasured();

    std::vector<glm::vec3> points_;
    std::vector<float> distances_;
    bool measured_ = false;
};

} // namespace sr
