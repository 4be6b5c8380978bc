/*
 * Runs scale tweens as an engine service. tweenScale() takes the target's current scale as the
 * start and queues a tween; the tween phase then advances the queue each frame, applies the eased
 * scales and, last, runs the completions of the tweens that ended. Targets are looked up anew each
 * frame, so a tween whose target is gone drops out.
 */
#include "platform/ui/tween.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace sr {

namespace {

struct Tween {
    Ref<SceneObject> target;
    float from = 1.0f;
    float to = 1.0f;
    double seconds = 0.0;
    Ease ease = Ease::Linear;
    TweenClock clock = TweenClock::Unscaled;
    std::function<void()> onComplete;
    long madeInFrame = 0;
    double elapsed = 0.0;
};

// The engine's running tweens, advanced in the tween phase of every frame.
class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {
        // The callback captures this, so the service must stay at one address for as long as the
        // engine may call it.
        engine.addSystem(Phase::Tweens, [this] { advance(); });
    }

    void add(Tween tween) {
        tween.madeInFrame = engine_.clock().frameCount();
        running_.push_back(std::move(tween));
    }

    void stop(const SceneObject& target) {
        // Erasing the tween discards its completion call with it.
        std::erase_if(running_, [&](const Tween& t) { return t.target.tryGet() == &target; });
    }

private:
    void advance() {
        const auto& clock = engine_.clock();
        std::vector<Tween> current;
        current.swap(running_); // completion calls may add tweens
        // Completions wait until every tween has been advanced, so one that adds or stops tweens
        // finds running_ complete. The name is copied because the target may be gone by the time
        // an error is logged.
        std::vector<std::pair<std::string, std::function<void()>>> completions;
        for (auto& t : current) {
            auto* target = t.target.tryGet();
            if (!target) continue;
            // In the frame that made it a tween gains no time and only applies its starting scale,
            // unless its duration is zero.
            if (t.madeInFrame != clock.frameCount())
                t.elapsed += t.clock == TweenClock::Scaled ? clock.deltaTime() : clock.unscaledDeltaTime();
            // The tolerance absorbs rounding in the summed frame times. A zero duration is done at
            // once, so the division below never sees it.
            const bool done = t.elapsed >= t.seconds - kTimeEpsilon;
            const float progress = done ? 1.0f : ease(t.ease, static_cast<float>(t.elapsed / t.seconds));
            const float scale = t.from + (t.to - t.from) * progress;
            target->setLocalScale(glm::vec3(scale));
            if (!done) running_.push_back(std::move(t));
            else if (t.onComplete) completions.emplace_back(target->name(), std::move(t.onComplete));
        }
        // A completion that meets a scene error is logged; the other tweens go on.
        for (auto& [name, complete] : completions) {
            try {
                complete();
            } catch (const std::exception& e) {
                engine_.log().error("Tween of \"" + name + "\" could not complete: " + e.what());
            }
        }
    }

    Engine& engine_;
    std::vector<Tween> running_;
};

} // namespace

void tweenScale(SceneObject& target, float to, double seconds, Ease ease, TweenClock clock,
                std::function<void()> onComplete) {
    Tween tween;
    tween.target = target;
    // Only x is read, while advance() writes one value to all three axes.
    tween.from = target.localScale().x;
    tween.to = to;
    tween.seconds = seconds;
    tween.ease = ease;
    tween.clock = clock;
    tween.onComplete = std::move(onComplete);
    target.engine().service<Tweens>().add(std::move(tween));
}

void stopTweens(SceneObject& target) { target.engine().service<Tweens>().stop(target); }

} // namespace sr
