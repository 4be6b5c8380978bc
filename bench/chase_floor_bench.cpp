// The machine's floor for the chase: the same chase as chase_scene.h (the same
// start, the same walk of hers, the same rules evaluated every 12th frame,
// every zombie stepping toward its destination at its speed every frame),
// written as one plain loop over a dense array, no engine. What the engine's
// chase costs beyond this is the engine's.
#include <cmath>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "chase_scene.h"
#include "characters/zombie_ai.h"
#include "scenes/level_content_data.h"
#include "frame_window.h"
#include "platform/time/clock.h"

namespace sr {
namespace {

enum class State : int { idle, chasing, running, attack };

struct Walker { // 32 bytes
    glm::vec3 position;
    float speed;
    glm::vec3 destination;
    State state;
};

class FloorChase : public FrameRun {
public:
    explicit FloorChase(long zombies) : walkers_(static_cast<std::size_t>(zombies)) {
        std::mt19937 random(kChaseSeed);
        std::uniform_real_distribution<float> spread(-kChaseSpread, kChaseSpread);
        for (auto& w : walkers_) {
            const float x = spread(random);
            w = {{x, 0, spread(random)}, kChaseSpeed, {}, State::idle};
            w.destination = w.position;
        }
    }

    void step() override {
        constexpr auto dt = static_cast<float>(kHeadlessFrameTime);
        angle_ += kChaseTurnRate * kHeadlessFrameTime;
        const glm::vec3 her(kChaseCircleRadius * std::cos(angle_), 0, kChaseCircleRadius * std::sin(angle_));
        if (frame_++ % 12 == 0) evaluate(her);
        for (auto& w : walkers_) {
            const glm::vec2 gap(w.destination.x - w.position.x, w.destination.z - w.position.z);
            const float distance = glm::length(gap);
            const float travel = std::min(w.speed * dt, distance);
            if (travel <= 0) continue;
            const glm::vec2 step = gap * (travel / distance);
            w.position.x += step.x;
            w.position.z += step.y;
        }
        benchmark::DoNotOptimize(walkers_.data());
    }

private:
    // The rules of the zombies' machine, in their order.
    void evaluate(const glm::vec3& her) {
        const ZombieData rules; // the thresholds the chase authors
        for (auto& w : walkers_) {
            const float d = glm::distance(her, w.position);
            switch (w.state) {
            case State::idle:
                if (d < 1e6f) w.state = State::chasing;
                w.destination = w.position;
                break;
            case State::chasing:
                if (d < rules.runThreshold) w.state = State::running, w.speed = ZombieAI::kRunSpeed;
                w.destination = her;
                break;
            case State::running:
                if (d > rules.runThreshold) w.state = State::chasing, w.speed = ZombieAI::kWalkSpeed;
                if (d < rules.attackThreshold) w.state = State::attack, w.speed = ZombieAI::kWalkSpeed;
                w.destination = her;
                break;
            case State::attack:
                w.destination = w.position;
                ++attacks_;
                if (d > rules.attackThreshold) w.state = State::running;
                break;
            }
        }
        benchmark::DoNotOptimize(attacks_);
    }

    std::vector<Walker> walkers_;
    double angle_ = 0;
    long frame_ = 0;
    long attacks_ = 0;
};

void BM_ChaseFloor(benchmark::State& state) {
    const long zombies = state.range(0);
    timeFrameWindows(state, zombies, [=] { return std::unique_ptr<FrameRun>(std::make_unique<FloorChase>(zombies)); },
                     {.warmupFrames = 120, .item = "zombie"});
}
BENCHMARK(BM_ChaseFloor)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
} // namespace sr
