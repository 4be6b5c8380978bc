#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"

namespace sr {

// Snapshot of the live scenes: objects with name, tag, active state, position
// and every component's named fields.
nlohmann::json dumpScenes(Engine& engine);

} // namespace sr
