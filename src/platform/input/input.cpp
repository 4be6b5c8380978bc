/*
 * Turns the events queued since the last frame into this frame's down and held sets, by the same
 * steps for keys and buttons.
 */
#include "platform/input/input.h"

namespace sr {

namespace {
template <class T>
void sample(std::set<T>& down, std::set<T>& held, std::set<T>& queued, std::set<T>& released,
            std::set<T>& taps, std::set<T>& liveTaps) {
    for (const auto& t : liveTaps) released.insert(t);
    liveTaps.swap(taps);
    taps.clear();
    down.clear();
    // Releases go before presses, so a held key released and pressed again between frames goes
    // down anew.
    for (const auto& r : released) held.erase(r);
    released.clear();
    for (const auto& q : queued)
        if (held.insert(q).second) down.insert(q);
    queued.clear();
}
} // namespace

void Input::beginFrame() {
    sample(keysDown_, keysHeld_, queuedKeys_, releasedKeys_, tapKeys_, tapKeysLive_);
    sample(buttonsDown_, buttonsHeld_, queuedButtons_, releasedButtons_, tapButtons_, tapButtonsLive_);
}

} // namespace sr
