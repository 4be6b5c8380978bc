#pragma once
// An authored curve of one variable: keys joined by straight lines or by
// cubic Hermite pieces shaped by each key's tangents. Outside its keys it holds
// the end values, unless authored to repeat.
#include <vector>

namespace sr {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;  // slope arriving at the key (Hermite)
    float outTangent = 0.0f; // slope leaving the key (Hermite)
};

enum class Interpolation { Linear, Hermite };
enum class Extrapolation { Clamp, Loop };

class Curve {
public:
    Curve() = default;
    Curve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear,
          Extrapolation outside = Extrapolation::Clamp);

    // 0 for a curve without keys.
    float evaluate(float t) const;
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    float wrapped(float t) const;

    std::vector<Keyframe> keys_; // sorted by time
    Interpolation interpolation_ = Interpolation::Linear;
    Extrapolation outside_ = Extrapolation::Clamp;
};

} // namespace sr
