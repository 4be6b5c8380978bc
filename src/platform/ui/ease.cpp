/*
 * Maps time to progress for each easing curve. Curves are mainly written as an in-curve, from
 * which out() makes the mirrored form and inOut() the two-halved one; bounce starts from its
 * out-curve instead. ease() clamps t to 0..1 before choosing, and the helpers rely on that: inCirc
 * takes the root of 1 - t * t.
 */
#include "platform/ui/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness n that meet at height 1 where t is 1/d, 2/d and 2.5/d; each
// later arc is centred between its joins. At t = 2/d the second gives 7.5625 * (0.5 / 2.75)^2 +
// 0.75 = 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float centre, float floor) { return n * (t - centre / d) * (t - centre / d) + floor; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f, 0.75f);
    if (t < 2.5f / d) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

float power(float t, int n) { return std::pow(t, static_cast<float>(n)); }

// In-out from an in-curve: the first half eases in, the second mirrors it.
template <class In>
float inOut(float t, In in) {
    // With a quadratic in-curve, t = 0.75 gives 1 - in(0.5) / 2 = 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float inPower(float t, int n) { return power(t, n); }
float inSine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float inExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float inCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float inBack(float t) { return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t; }
float inInOutBack(float t) {
    // The in-out back curve uses a larger overshoot on each half, as is usual.
    constexpr float s = kBackOvershoot * 1.525f;
    // With s about 2.595 the result stays below zero until t = s / (s + 1), about 0.72.
    return t * t * ((s + 1) * t - s);
}
float inElastic(float t) {
    // Both ends are pinned: at t = 0 the formula below would leave about -0.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float inBounce(float t) { return 1 - outBounce(1 - t); }

// Out-curve from an in-curve: time and progress mirrored.
template <class In>
float out(float t, In in) {
    return 1 - in(1 - t);
}

} // namespace

float ease(Ease curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Binds the exponent to give the one-argument curve that out() and inOut() take; n is captured
    // by value because the returned lambda outlives this call.
    auto p = [](int n) { return [n](float x) { return inPower(x, n); }; };
    switch (curve) {
    case Ease::Linear: return t;
    case Ease::InSine: return inSine(t);
    case Ease::OutSine: return out(t, inSine);
    case Ease::InOutSine: return inOut(t, inSine);
    case Ease::InQuad: return p(2)(t);
    case Ease::OutQuad: return out(t, p(2));
    case Ease::InOutQuad: return inOut(t, p(2));
    case Ease::InCubic: return p(3)(t);
    case Ease::OutCubic: return out(t, p(3));
    case Ease::InOutCubic: return inOut(t, p(3));
    case Ease::InQuart: return p(4)(t);
    case Ease::OutQuart: return out(t, p(4));
    case Ease::InOutQuart: return inOut(t, p(4));
    case Ease::InQuint: return p(5)(t);
    case Ease::OutQuint: return out(t, p(5));
    case Ease::InOutQuint: return inOut(t, p(5));
    case Ease::InExpo: return inExpo(t);
    case Ease::OutExpo: return t >= 1 ? 1 : out(t, inExpo);
    case Ease::InOutExpo: return inOut(t, inExpo);
    case Ease::InCirc: return inCirc(t);
    case Ease::OutCirc: return out(t, inCirc);
    case Ease::InOutCirc: return inOut(t, inCirc);
    case Ease::InBack: return inBack(t);
    case Ease::OutBack: return out(t, inBack);
    case Ease::InOutBack: return inOut(t, inInOutBack);
    case Ease::InElastic: return inElastic(t);
    case Ease::OutElastic: return out(t, inElastic);
    case Ease::InOutElastic: return inOut(t, inElastic);
    case Ease::InBounce: return inBounce(t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return inOut(t, inBounce);
    }
    // Reached only by a value outside the enumeration, which is then treated as linear.
    return t;
}

} // namespace sr
