#include "platform/anim/animator.h"

namespace sr {

bool Animator::getBool(const std::string& name) const {
    const auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

void Animator::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("enabled", enabled);
    for (auto& [name, value] : bools_)
        if (name != "speed" && name != "enabled") in.field(name, value);
}

} // namespace sr
