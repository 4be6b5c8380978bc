#pragma once
// The navigation service, one per engine (engine.service<Navigation>()): keeps
// every agent in one dense list and moves them all in Phase::Navigation. Agents
// that are disabled, stopped, without a destination, or on inactive objects
// stay where they are.
#include "platform/core/dense_list.h"
#include "platform/nav/nav_agent.h"

namespace sr {

class Engine;

class Navigation {
public:
    explicit Navigation(Engine& engine);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Moves every agent by one step of the given scaled length.
    void move(float seconds);
    std::size_t agentCount() const { return agents_.size(); }

    // Called by agents as they are added and removed.
    void add(NavAgent& agent);
    void remove(NavAgent& agent);

private:
    Transforms& transforms_;
    DenseList<NavAgent, &NavAgent::index_> agents_;
};

} // namespace sr
