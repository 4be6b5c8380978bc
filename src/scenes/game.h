#pragma once
// The whole authored game: its data assets and every scene in build order.
#include "platform/core/engine.h"

namespace sr {

inline constexpr const char* kBootSceneName = "Boot";

void installGame(Engine& engine);

} // namespace sr
