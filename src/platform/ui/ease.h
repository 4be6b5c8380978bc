#pragma once
// Easing curves: t in 0..1 maps to progress (0 at 0, 1 at 1; back and elastic
// curves overshoot in between).
namespace sr {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr float kBackOvershoot = 1.70158f;

float ease(Ease curve, float t);

} // namespace sr
