#pragma once
// Animator: the named bool parameters and playback speed that game code sets
// on a character's animation. The states and clips behind them are authored
// data the presenter plays; headless runs only keep the values.
#include <map>
#include <string>

#include "platform/core/component.h"

namespace sr {

class Animator : public Component {
    SR_CLASS(Animator)
public:
    float speed = 1.0f;
    bool enabled = true;

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    // False for a parameter never set.
    bool getBool(const std::string& name) const;

    // Lists speed, enabled and every parameter set so far, by its name.
    void inspect(Inspector& in) override;

private:
    std::map<std::string, bool> bools_;
};

} // namespace sr
