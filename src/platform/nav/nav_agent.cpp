#include "platform/nav/nav_agent.h"

#include "platform/core/engine.h"
#include "platform/nav/navigation.h"

namespace sr {

void NavAgent::setDestination(const glm::vec3& point) {
    destination_ = point;
    hasPath_ = true;
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.0f;
    const auto gap = destination_ - object().position();
    return glm::length(glm::vec2(gap.x, gap.z));
}

void NavAgent::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("stoppingDistance", stoppingDistance);
    in.field("enabled", enabled);
    in.field("isStopped", isStopped);
}

void NavAgent::attached() {
    slot_ = object().transformSlot();
    engine().service<Navigation>().add(*this);
}

void NavAgent::detached() { engine().service<Navigation>().remove(*this); }

} // namespace sr
