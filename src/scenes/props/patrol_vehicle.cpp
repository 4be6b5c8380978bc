/*
 * Builds a closed route and a truck that follows it. The route is an object with a WaypointCircuit
 * listing its waypoint children in order; the truck is a separate object, so moving it leaves the
 * waypoints in place. The follower is wired to the circuit first, and then one of its per-waypoint
 * slots is set to trigger the headlight flash.
 */
#include "scenes/props/patrol_vehicle.h"

#include "characters/headlight_flash.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr float kVehicleLookAhead = 15; // a car looks down the road, not across the loop
constexpr glm::vec3 kVehicleSize{2.5f, 3.0f, 6.0f}; // an armoured truck: it hides what it passes
}

WaypointCircuit& addWaypointRoute(Scene& scene, const std::string& name, const std::vector<glm::vec3>& points,
                                  SceneObject* parent) {
    auto& route = scene.create(name, parent);
    auto& circuit = route.add<WaypointCircuit>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto& waypoint = scene.create("Waypoint" + std::to_string(i), &route);
        waypoint.setPosition(points[i]);
        circuit.waypoints.push_back(waypoint);
    }
    return circuit;
}

BetterWaypointFollower& addPatrolVehicle(Scene& scene, const PatrolRoute& patrol, SceneObject* parent) {
    auto& circuit = addWaypointRoute(scene, patrol.name + "Route", patrol.waypoints, parent);

    auto& vehicle = scene.create(patrol.name, parent);
    auto& body = addShape(vehicle, Primitive::Box, kVehicleSize, {0.15f, 0.25f, 0.6f, 1.0f});
    body.model = "truck";
    // Half the footprint plus a 0.4 margin: (2.5, 6.0) gives (1.65, 3.4).
    body.shadow = glm::vec2(kVehicleSize.x, kVehicleSize.z) * 0.5f + 0.4f;
    vehicle.add<BoxCollider>().size = kVehicleSize; // a shot at what it passes strikes the vehicle

    auto& lamps = scene.create("Headlights", &vehicle);
    lamps.setLocalPosition({0.0f, 0.4f, 2.3f});
    auto& headlight = lamps.add<Light>();
    headlight.intensity = 1.5f;
    headlight.range = 25.0f;
    auto& flash = vehicle.add<HeadlightFlash>();
    flash.headlight = headlight;

    auto& follower = vehicle.add<BetterWaypointFollower>();
    follower.circuitObject = circuit.object();
    follower.circuit = circuit;
    follower.routeSpeed = patrol.speed;
    follower.lookAheadDistance = kVehicleLookAhead;
    // Runs once the circuit is set and before any slot is written, as the code below relies on the
    // size of the invoke lists.
    follower.InitializeInvoke();
    // A negative waypoint turns into a huge unsigned number, so it fails the check below just as
    // one past the end does, and the vehicle drives without a flash.
    const auto at = static_cast<std::size_t>(patrol.flashAtWaypoint);
    if (at < follower.invokeObject.size()) {
        follower.invokeMethods = true;
        follower.invokeWaypointEnabled[at] = true;
        follower.invokeNames[at] = "Flash";
        follower.invokeDelay[at] = patrol.flashDelay;
        // The same index is used in all four invoke lists, so they must be equally long; only this
        // one's size is checked.
        follower.invokeObject[at] = flash;
    }
    return follower;
}

} // namespace sr
