/*
 * Sorts the keys once on construction, then evaluates by folding the time into the keyed range,
 * finding the two keys around it by binary search and blending their values.
 */
#include "platform/curves/curve.h"

#include <algorithm>
#include <cmath>

namespace sr {

Curve::Curve(std::vector<Keyframe> keys, Interpolation interpolation, Extrapolation outside)
    : keys_(std::move(keys)), interpolation_(interpolation), outside_(outside) {
    // Stable, so keys sharing a time keep their authored order; the last of them rules from that
    // time on.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float Curve::wrapped(float t) const {
    const float first = keys_.front().time;
    const float span = keys_.back().time - first;
    if (outside_ == Extrapolation::Clamp || !(span > 0.0f)) return std::clamp(t, first, keys_.back().time);
    float into = std::fmod(t - first, span);
    // fmod keeps the sign of its first argument: with keys from 0 to 4, t = -1 gives -1, then 3.
    if (into < 0.0f) into += span;
    return first + into;
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    t = wrapped(t);

    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    // The search leaves a.time <= t < b.time, so dt is above zero even where keys share a time.
    const float dt = b.time - a.time;
    const float s = (t - a.time) / dt;
    if (interpolation_ == Interpolation::Linear) return a.value + (b.value - a.value) * s;

    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * dt * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * dt * b.inTangent;
}

} // namespace sr
