/*
 * Hands each prop of a level to the builder for its kind, adding the level's position to the
 * prop's own coordinates on the way. A kind that matches no branch adds nothing and raises no
 * error.
 */
#include "scenes/level_props.h"

#include "platform/core/scene_object.h"
#include "scenes/props/climb_edge.h"
#include "scenes/props/drone.h"
#include "scenes/props/lift.h"
#include "scenes/props/lights.h"
#include "scenes/props/patrol_vehicle.h"
#include "scenes/props/walker.h"

namespace sr {

void addLevelProps(Scene& scene, SceneObject& level, const std::vector<PropData>& props) {
    const glm::vec3 origin = level.position();
    for (const auto& p : props) {
        // Shifted for every prop, though just the patrol and the drone use them; those two ignore
        // the prop's position.
        std::vector<glm::vec3> points;
        for (const auto& point : p.points) points.push_back(origin + point);
        if (p.kind == "patrol") addPatrolVehicle(scene, {p.name, points, p.speed, p.flashAt}, &level);
        else if (p.kind == "drone") addDrone(scene, p.name, points, &level);
        else if (p.kind == "lift") addLift(scene, p.name, origin + p.position, &level);
        else if (p.kind == "streetLight") addStreetLight(scene, p.name, origin + p.position, &level);
        else if (p.kind == "beacon") addRotatingBeacon(scene, p.name, origin + p.position, &level);
        else if (p.kind == "walker") addPlainWalker(scene, p.name, origin + p.position, p.speed, &level);
        else if (p.kind == "climbEdge") {
            // Both places need the origin added: the approach volume and the edge are separate
            // points in the level's data.
            ClimbEdge edge;
            edge.name = p.name;
            edge.approachAt = origin + p.position;
            edge.edgeAt = origin + p.edge;
            addClimbEdge(scene, edge, &level);
        }
    }
}

} // namespace sr
