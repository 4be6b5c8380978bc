/*
 * Scales buttons with tweens on unscaled time, so they still move while the world is stopped.
 */
#include "level/pop_in.h"

#include "platform/ui/tween.h"

namespace sr {

namespace {
constexpr double kPopSeconds = 0.25;
constexpr double kShrinkSeconds = 0.1;
} // namespace

// Takes its own copy of the list, removes the head and moves the rest into the tween's callback:
// {A, B, C} grows A, then B, then C, and the empty list ends the chain.
void popInChain(std::vector<Ref<SceneObject>> buttons) {
    if (buttons.empty()) return;
    auto& first = buttons.front().get();
    buttons.erase(buttons.begin());
    tweenScale(first, 1.0f, kPopSeconds, Ease::OutBounce, TweenClock::Unscaled,
               [rest = std::move(buttons)] { popInChain(rest); });
}

void shrinkAll(const std::vector<Ref<SceneObject>>& buttons) {
    for (const auto& button : buttons) tweenScale(button.get(), 0.0f, kShrinkSeconds, Ease::OutBounce, TweenClock::Unscaled);
}

} // namespace sr
