/*
 * Collects reset callbacks and runs them in order of registration whenever resetStatics is called.
 */
#include "platform/core/statics.h"

#include <vector>

namespace sr {

namespace {
std::vector<std::function<void()>>& resets() {
    // Built on first use, so registrations made during static initialisation find it ready.
    static std::vector<std::function<void()>> all;
    return all;
}
} // namespace

bool onNewRun(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void resetStatics() {
    for (auto& reset : resets()) reset();
}

} // namespace sr
