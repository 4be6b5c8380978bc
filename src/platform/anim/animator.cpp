/*
 * Maps parameter names to bit positions and keeps an animator's bools in two 64-bit masks. The
 * name list is shared by the whole run and only grows, so a flag taken once fits every animator.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/engine.h"

namespace sr {

namespace {

std::vector<std::string>& flagNames() {
    static std::vector<std::string> names;
    return names;
}

std::uint64_t bit(AnimatorFlag flag) { return std::uint64_t{1} << flag.index; }

} // namespace

AnimatorFlag Animator::flag(std::string_view name) {
    auto& names = flagNames();
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return {static_cast<int>(found - names.begin())};
    // Indexes 0 to 63 fill the mask. A 65th name gets index -1, which setBool() ignores and
    // getBool() reads as false.
    if (names.size() == kMostFlags) {
        if (Engine::exists())
            Engine::current().log().error("Animator: more than " + std::to_string(kMostFlags) +
                                          " parameter names; \"" + std::string(name) + "\" is not kept");
        return {};
    }
    names.emplace_back(name);
    return {static_cast<int>(names.size() - 1)};
}

void Animator::setBool(AnimatorFlag flag, bool value) {
    if (flag.index < 0) return;
    // Marks the flag as set even when the value is false, so inspect() still lists it. Clearing
    // index 2 in values 5 gives 5 & ~4 = 1.
    set_ |= bit(flag);
    values_ = value ? values_ | bit(flag) : values_ & ~bit(flag);
}

bool Animator::getBool(AnimatorFlag flag) const {
    return flag.index >= 0 && (values_ & bit(flag));
}

void Animator::inspect(Inspector& in) {
    in.field("speed", speed);
    in.field("enabled", enabled);
    const auto& names = flagNames();
    std::vector<std::pair<const std::string*, std::size_t>> set;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (set_ & (std::uint64_t{1} << i)) set.emplace_back(&names[i], i);
    // Sorts by the text behind the pointers, so the listing does not depend on which name was used
    // first.
    std::sort(set.begin(), set.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    for (const auto& [name, index] : set)
        if (*name != "speed" && *name != "enabled") {
            const AnimatorFlag flag{static_cast<int>(index)};
            in.field(*name, Toggle{[this, flag] { return getBool(flag); }, [this, flag](bool v) { setBool(flag, v); }});
        }
}

} // namespace sr
