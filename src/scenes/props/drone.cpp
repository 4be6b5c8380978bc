/*
 * Assembles a drone as two sibling objects, a root holding the perches and the moving body, whose
 * Ways component gets the perches in list order.
 */
#include "scenes/props/drone.h"

#include "platform/core/scene_object.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr float kGlideRate = 0.6f; // share of the way per second
}

Ways& addDrone(Scene& scene, const std::string& name, const std::vector<glm::vec3>& perches, SceneObject* parent) {
    // The perches stay out of the drone's own hierarchy; as its children they would move along
    // with it.
    auto& perchRoot = scene.create(name + "Perches", parent);
    auto& drone = scene.create(name, parent);
    auto& ways = drone.add<Ways>();
    ways.speed = kGlideRate;
    for (std::size_t i = 0; i < perches.size(); ++i) {
        auto& perch = scene.create("Perch" + std::to_string(i), &perchRoot);
        perch.setPosition(perches[i]);
        // Each perch faces the next, so the drone turns into its flight.
        const glm::vec3 ahead = perches[(i + 1) % perches.size()] - perches[i];
        // A lone perch or two equal neighbours give a zero vector, which has no direction, so that
        // perch keeps its rotation.
        if (glm::dot(ahead, ahead) > 0.0f) perch.lookAt(perches[i] + ahead);
        ways.wayPoints.push_back(perch);
    }
    if (!perches.empty()) drone.setPosition(perches.front());

    addShape(drone, Primitive::Box, {0.8f, 0.2f, 0.8f}, {0.1f, 0.1f, 0.12f, 1.0f}).model = "drone";
    auto& light = drone.add<Light>();
    light.colour = {1.0f, 0.1f, 0.1f};
    light.intensity = 0.8f;
    light.range = 4.0f;
    return ways;
}

} // namespace sr
