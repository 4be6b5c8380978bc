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

Navigation::Navigation(Engine& engine) : transforms_(engine.transforms()) {
    engine.addSystem(Phase::Navigation, [this, &engine] { move(static_cast<float>(engine.clock().deltaTime())); });
}

void Navigation::add(NavAgent& agent) { agents_.add(agent); }

void Navigation::remove(NavAgent& agent) { agents_.remove(agent); }

void Navigation::move(float seconds) {
    if (seconds <= 0) return;
    // A hundred thousand agents outgrow the caches: each agent is asked for
    // well ahead, its transform once the agent itself has arrived.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = agents_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) prefetchWhole(agents_[i + 2 * kAhead]);
        if (i + kAhead < count) transforms_.prefetch(agents_[i + kAhead]->slot_);
        NavAgent* agent = agents_[i];
        if (!agent->enabled || agent->isStopped || !agent->hasPath_) continue;
        const auto slot = agent->slot_;
        if (!transforms_.active(slot)) continue;
        const auto position = transforms_.world(slot).position;
        const glm::vec2 gap(agent->destination_.x - position.x, agent->destination_.z - position.z);
        const float distance = glm::length(gap);
        const float travel = std::min(std::max(agent->speed, 0.0f) * seconds, distance - agent->stoppingDistance);
        if (travel <= 0) continue;
        const glm::vec2 heading = gap / distance;
        transforms_.setWorldPose(slot, position + glm::vec3(heading.x, 0.0f, heading.y) * travel, facing(heading));
    }
}

} // namespace sr
