#pragma once
// The level-failed road of a civilian's death: 4 s of game time, then the
// level-failed panel step, then 1 s more.
#include "platform/time/sequence.h"

namespace sr {

inline constexpr double kLevelFailedDelay = 4.0;

Sequence LevelFailed();

} // namespace sr
