/*
 * Ties an agent component to its entry in the Navigation service. attached registers it and
 * detached takes it out; in between, calls reach the entry through state(), which looks it up by
 * index each time, because the array can grow and a removal can move entries.
 */
#include "platform/nav/nav_agent.h"

#include "platform/core/engine.h"

namespace sr {

Navigation::Agent& NavAgent::state() const {
    if (navigation_) return navigation_->agent(index_);
    // Reset on each call, so a detached agent reads defaults, such as speed 3.5, and what is
    // written to it is lost.
    thread_local Navigation::Agent gone;
    return gone = {};
}

void NavAgent::setDestination(const glm::vec3& point) {
    auto& agent = state();
    agent.destination = point;
    agent.hasPath = true;
}

float NavAgent::remainingDistance() const {
    const auto& agent = state();
    if (!agent.hasPath) return 0.0f;
    const auto gap = agent.destination - object().position();
    return glm::length(glm::vec2(gap.x, gap.z));
}

void NavAgent::inspect(Inspector& in) {
    auto& agent = state();
    in.field("speed", agent.speed);
    in.field("stoppingDistance", agent.stoppingDistance);
    in.field("enabled", agent.enabled);
    in.field("isStopped", agent.isStopped);
}

void NavAgent::attached() {
    navigation_ = &engine().service<Navigation>();
    navigation_->add(*this, object().transformSlot());
}

void NavAgent::detached() {
    navigation_->remove(*this);
    navigation_ = nullptr;
}

} // namespace sr
