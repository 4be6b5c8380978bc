#pragma once
// Static game state (name lists, quitting flags) starts fresh with every run:
// a class registers how to reset its statics, and each new engine resets them.
#include <functional>

namespace sr {

bool onNewRun(std::function<void()> reset);
void resetStatics();

} // namespace sr
