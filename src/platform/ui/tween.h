#pragma once
// Scale tweens: a transform's scale goes uniformly from its current value to a
// target over a duration, shaped by an ease, on scaled or unscaled time. A
// tween starts counting in the frame after it is made, so one of 0.25 s ends
// exactly 0.25 s later; its completion call runs in that frame's tween phase.
// A tween dies with its target: no further change and no completion call.
#include <functional>

#include "platform/ui/ease.h"

namespace sr {

class SceneObject;

enum class TweenClock { Scaled, Unscaled };

void tweenScale(SceneObject& target, float to, double seconds, Ease ease, TweenClock clock,
                std::function<void()> onComplete = {});
// Stops the target's running tweens where they stand; their completion calls never run.
void stopTweens(SceneObject& target);

} // namespace sr
