#pragma once
// The navigation service, one per engine (engine.service<Navigation>()): keeps
// what it reads of every agent in one dense array and moves them all in
// Phase::Navigation. Agents that are disabled, stopped, without a destination,
// or on inactive objects stay where they are.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/transforms.h"

namespace sr {

class Engine;
class NavAgent;

class Navigation {
public:
    // An agent as the pass reads it: 28 bytes, in the pass's order.
    struct Agent {
        glm::vec3 destination{0.0f};
        float speed = 3.5f;
        float stoppingDistance = 0.0f;
        Transforms::Slot slot = 0;
        bool enabled = true;
        bool isStopped = false;
        bool hasPath = false;
    };

    explicit Navigation(Engine& engine);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Moves every agent by one step of the given scaled length.
    void move(float seconds);
    std::size_t agentCount() const { return agents_.size(); }

    // Called by agents as they are added and removed; removal moves the last
    // agent into the gap.
    void add(NavAgent& agent, Transforms::Slot slot);
    void remove(NavAgent& agent);
    Agent& agent(std::size_t index) { return agents_[index]; }

private:
    Transforms& transforms_;
    std::vector<Agent> agents_;
    std::vector<NavAgent*> owners_; // beside agents_, to renumber on removal
};

} // namespace sr
