#include "platform/nav/navigation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace sr {

namespace {
// The turn about y whose forward is the unit ground heading, by half angles
// (no trigonometry: ten thousand agents turn every frame).
glm::quat facing(const glm::vec2& heading) {
    const float c = std::sqrt(std::max(0.0f, (1.0f + heading.y) * 0.5f));
    const float s = std::copysign(std::sqrt(std::max(0.0f, (1.0f - heading.y) * 0.5f)), heading.x);
    return {c, 0.0f, s, 0.0f};
}
} // namespace

Navigation::Navigation(Engine& engine) {
    engine.addSystem(Phase::Navigation, [this, &engine] { move(static_cast<float>(engine.clock().deltaTime())); });
}

void Navigation::add(NavAgent& agent) { agents_.add(agent); }

void Navigation::remove(NavAgent& agent) { agents_.remove(agent); }

void Navigation::move(float seconds) {
    if (seconds <= 0) return;
    for (NavAgent* agent : agents_) {
        if (!agent->enabled || agent->isStopped || !agent->hasPath_) continue;
        SceneObject& object = agent->object();
        if (!object.activeInHierarchy()) continue;
        const auto position = object.position();
        const glm::vec2 gap(agent->destination_.x - position.x, agent->destination_.z - position.z);
        const float distance = glm::length(gap);
        const float travel = std::min(std::max(agent->speed, 0.0f) * seconds, distance - agent->stoppingDistance);
        if (travel <= 0) continue;
        const glm::vec2 heading = gap / distance;
        object.setPose(position + glm::vec3(heading.x, 0.0f, heading.y) * travel, facing(heading));
    }
}

} // namespace sr
