#include "platform/nav/navigation.h"

#include <algorithm>
#include <cstring>

#include "platform/core/engine.h"
#include "platform/core/lanes.h"
#include "platform/nav/nav_agent.h"

namespace sr {

namespace {

using lanes::F4;

// Walkers a pass works on together: their transforms are read once to gather
// them and again to place them, while still in the nearest cache.
constexpr std::size_t kChunk = 64;

struct Chunk {
    std::size_t count = 0;
    std::size_t agent[kChunk];
    // What the step reads: where each stands, where it goes, how fast.
    float px[kChunk], py[kChunk], pz[kChunk], dx[kChunk], dz[kChunk], speed[kChunk], stop[kChunk];
    // What it works out: the heading, the turn normalized once and twice.
    float hx[kChunk], hz[kChunk];
    float once[4][kChunk], twice[4][kChunk];
    glm::vec3 to[kChunk];
    bool moves[kChunk];
};

lanes::Quat4 loadQuat(const float (&q)[4][kChunk], std::size_t k) {
    return {lanes::load(q[0] + k), lanes::load(q[1] + k), lanes::load(q[2] + k), lanes::load(q[3] + k)};
}
void storeQuat(float (&q)[4][kChunk], std::size_t k, const lanes::Quat4& from) {
    lanes::store(q[0] + k, from.w), lanes::store(q[1] + k, from.x);
    lanes::store(q[2] + k, from.y), lanes::store(q[3] + k, from.z);
}

// Walkers' steps from lane `from` on, lane by lane the maths of one walker:
// the heading, the travel (at most the speed's, never past the stopping
// distance), the turn about y whose forward is the heading (by half angles, no
// trigonometry), and that turn normalized once and twice as the transforms
// keep it. Each stage runs over all the lanes before the next, so the square
// roots and divisions of many walkers overlap instead of waiting on each other.
void step(Chunk& c, std::size_t from, float seconds) {
    const F4 zero = lanes::splat(0.0f), one = lanes::splat(1.0f), half = lanes::splat(0.5f);
    for (std::size_t k = from; k < c.count; k += lanes::kWidth) {
        const F4 px = lanes::load(c.px + k), py = lanes::load(c.py + k), pz = lanes::load(c.pz + k);
        const F4 gx = lanes::load(c.dx + k) - px, gz = lanes::load(c.dz + k) - pz;
        const F4 distance = lanes::sqrt(gx * gx + gz * gz);
        const F4 travel = lanes::min(lanes::max(lanes::load(c.speed + k), zero) * lanes::splat(seconds),
                                     distance - lanes::load(c.stop + k));
        const F4 hx = gx / distance, hz = gz / distance;
        lanes::store(c.hx + k, hx), lanes::store(c.hz + k, hz);
        float x[lanes::kWidth], y[lanes::kWidth], z[lanes::kWidth];
        lanes::store(x, px + hx * travel), lanes::store(y, py + zero * travel), lanes::store(z, pz + hz * travel);
        const int moving = lanes::laneMask(lanes::notAtMost(travel, zero));
        for (int i = 0; i < lanes::kWidth; ++i) {
            c.to[k + i] = {x[i], y[i], z[i]};
            c.moves[k + i] = moving & (1 << i);
        }
    }
    for (std::size_t k = from; k < c.count; k += lanes::kWidth) {
        const F4 hx = lanes::load(c.hx + k), hz = lanes::load(c.hz + k);
        const F4 cosine = lanes::sqrt(lanes::max(zero, (one + hz) * half));
        const F4 sine = lanes::copysign(lanes::sqrt(lanes::max(zero, (one - hz) * half)), hx);
        storeQuat(c.once, k, lanes::renormalized({cosine, zero, sine, zero}));
    }
    for (std::size_t k = from; k < c.count; k += lanes::kWidth)
        storeQuat(c.twice, k, lanes::renormalized(loadQuat(c.once, k)));
}

glm::quat quatAt(const float (&q)[4][kChunk], std::size_t n) { return {q[0][n], q[1][n], q[2][n], q[3][n]}; }

bool sameBits(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

Navigation::Navigation(Engine& engine) : transforms_(engine.transforms()) {
    engine.addSystem(Phase::Navigation, [this, &engine] { move(static_cast<float>(engine.clock().deltaTime())); });
}

void Navigation::add(NavAgent& agent, Transforms::Slot slot) {
    agent.index_ = agents_.size();
    agents_.push_back({.slot = slot});
    owners_.push_back(&agent);
}

void Navigation::remove(NavAgent& agent) {
    const std::size_t gap = agent.index_;
    agents_[gap] = agents_.back();
    owners_[gap] = owners_.back();
    owners_[gap]->index_ = gap;
    agents_.pop_back();
    owners_.pop_back();
}

// Every agent as if moved one after the other: a walker placed earlier in the
// pass may carry a later one (its parent, or further up), so each is placed
// only if it still stands where it was gathered, else stepped again from
// there.
void Navigation::move(float seconds) {
    if (seconds <= 0) return;
    constexpr std::size_t kAhead = 32; // a hundred thousand transforms outgrow the caches
    const std::size_t count = agents_.size();
    Chunk c;
    for (std::size_t start = 0; start < count; start += kChunk) {
        const std::size_t end = std::min(count, start + kChunk);
        c.count = 0;
        for (std::size_t i = start; i < end; ++i) {
            if (i + kAhead < count) transforms_.prefetch(agents_[i + kAhead].slot);
            const Agent& a = agents_[i];
            if (!a.enabled || a.isStopped || !a.hasPath || !transforms_.active(a.slot)) continue;
            const auto& at = transforms_.world(a.slot).position;
            const std::size_t n = c.count++;
            c.agent[n] = i;
            c.px[n] = at.x, c.py[n] = at.y, c.pz[n] = at.z;
            c.dx[n] = a.destination.x, c.dz[n] = a.destination.z;
            c.speed[n] = a.speed, c.stop[n] = a.stoppingDistance;
        }
        for (std::size_t n = c.count; n % lanes::kWidth; ++n) // idle lanes, never placed
            c.px[n] = c.py[n] = c.pz[n] = c.dx[n] = c.dz[n] = c.speed[n] = c.stop[n] = 0;
        step(c, 0, seconds);

        for (std::size_t n = 0; n < c.count; ++n) {
            const auto slot = agents_[c.agent[n]].slot;
            const auto& at = transforms_.world(slot).position;
            if (!sameBits(at, {c.px[n], c.py[n], c.pz[n]})) {
                c.px[n] = at.x, c.py[n] = at.y, c.pz[n] = at.z;
                step(c, n - n % lanes::kWidth, seconds); // the lanes after it come out as before
            }
            if (c.moves[n]) transforms_.setWorldPose(slot, c.to[n], {quatAt(c.once, n), quatAt(c.twice, n)});
        }
    }
}

} // namespace sr
