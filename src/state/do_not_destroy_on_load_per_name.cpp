/*
 * Names join a static list at an object's first frame, and an object created later under a listed
 * name destroys itself.
 */
#include "state/do_not_destroy_on_load_per_name.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/statics.h"

namespace sr {

std::vector<std::string> DoNotDestroyOnLoad_perName::list;

namespace {
// Without this, names left from an earlier run would make the new run's objects destroy
// themselves.
const bool listResets = onNewRun([] { DoNotDestroyOnLoad_perName::list.clear(); });
}

void DoNotDestroyOnLoad_perName::onCreated() {
    if (std::find(list.begin(), list.end(), object().name()) != list.end()) object().destroy();
}

void DoNotDestroyOnLoad_perName::onBeforeFirstFrame() {
    engine().keepAcrossLoads(object());
    list.push_back(object().name());
}

} // namespace sr
