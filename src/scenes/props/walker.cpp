/*
 * Assembles a walker from a figure, a NavAgent with the caller's speed and a stopping distance of
 * 3 units, and the Zombie component, added last, when the agent is already in place.
 */
#include "scenes/props/walker.h"

#include "platform/nav/nav_agent.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr float kStopsShortOfThePerch = 3.0f;
}

Zombie& addPlainWalker(Scene& scene, const std::string& name, const glm::vec3& start, float speed, SceneObject* parent) {
    auto& walker = scene.create(name, parent);
    walker.setPosition(start);
    addFigure(walker, {0.35f, 0.45f, 0.3f, 1.0f}, "zombie_walker");
    auto& agent = walker.add<NavAgent>();
    agent.setSpeed(speed);
    agent.setStoppingDistance(kStopsShortOfThePerch);
    return walker.add<Zombie>();
}

} // namespace sr
