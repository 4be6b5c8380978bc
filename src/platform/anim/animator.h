#pragma once
// Animator: the named bool parameters and playback speed that game code sets
// on a character's animation. The states and clips behind them are authored
// data the presenter plays; headless runs only keep the values.
//
// A parameter's name stands for the same number in every animator of the
// run; code that sets a parameter often takes that number once, with flag().
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace sr {

struct AnimatorFlag {
    int index = -1; // -1: a name beyond the run's kMostFlags, never kept
};

class Animator : public Component {
    SR_CLASS(Animator)
public:
    static constexpr int kMostFlags = 64; // distinct parameter names in a run

    float speed = 1.0f;
    bool enabled = true;

    static AnimatorFlag flag(std::string_view name);

    void setBool(AnimatorFlag flag, bool value);
    void setBool(std::string_view name, bool value) { setBool(flag(name), value); }
    // False for a parameter never set.
    bool getBool(AnimatorFlag flag) const;
    bool getBool(std::string_view name) const { return getBool(flag(name)); }

    // Lists speed, enabled and every parameter set so far, by its name, in
    // the order of the names.
    void inspect(Inspector& in) override;

private:
    std::uint64_t set_ = 0;    // a bit per flag index
    std::uint64_t values_ = 0; // the same bits, each its flag's value
};

} // namespace sr
