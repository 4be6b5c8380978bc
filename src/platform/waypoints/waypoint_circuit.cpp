/*
 * Measures the route once into points_ and distances_ and answers distance queries from that pair.
 * length() and routePoint() measure on first use; refresh() measures again.
 */
#include "platform/waypoints/waypoint_circuit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/scene_object.h"
#include "platform/waypoints/route_distances.h"

namespace sr {

std::vector<glm::vec3> WaypointCircuit::waypointPositions() const {
    if (waypoints.empty()) throw std::runtime_error("waypoint circuit has no waypoints");
    std::vector<glm::vec3> positions;
    for (const auto& waypoint : waypoints) positions.push_back(waypoint->position());
    return positions;
}

void WaypointCircuit::refresh() {
    // If this throws, the previous measure is left as it was.
    points_ = waypointPositions();
    distances_ = cumulativeRouteDistances(points_);
    measured_ = true;
}

void WaypointCircuit::ensureMeasured() {
    if (!measured_) refresh();
}

float WaypointCircuit::length() {
    ensureMeasured();
    return distances_.back();
}

RoutePoint WaypointCircuit::routePoint(float distance) {
    ensureMeasured();
    const float total = distances_.back();
    // Waypoints that all coincide leave no lap to wrap by, and fmod by zero would give NaN.
    if (!(total > 0.0f)) return {points_.front(), glm::vec3(0.0f)};

    float d = std::fmod(distance, total);
    // fmod keeps the sign of distance: on a lap of 10, -3 stays -3 and becomes 7 here.
    if (d < 0.0f) d += total;
    if (d >= total) d = 0.0f; // rounding of a distance just below a negative lap

    // Segment i runs from entry i to entry i + 1; the last one closes the loop.
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), d);
    // The segment starts one entry before the first entry beyond d. With entries 0, 4, 10 and d =
    // 4 that entry is index 2, giving segment 1 at t = 0.
    const std::size_t i = std::min<std::size_t>(after - distances_.begin() - 1, points_.size() - 1);
    const glm::vec3 from = points_[i];
    const glm::vec3 to = points_[(i + 1) % points_.size()];
    const float span = distances_[i + 1] - distances_[i];
    const glm::vec3 stretch = to - from;
    const float t = span > 0.0f ? (d - distances_[i]) / span : 0.0f;
    return {from + stretch * t, span > 0.0f ? stretch / span : glm::vec3(0.0f)};
}

} // namespace sr
