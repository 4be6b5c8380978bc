#pragma once
// The engine-level command groups: running frames, behaviours' members,
// game state and preferences, and expectations on what the game shows.
#include "frontend/scenario/interpreter.h"

namespace sr {

// boot, load, frames, advance, advance-game, key.
void addFlowCommands(ScenarioCommands& commands);
// call, set, expect-field, expect-component: a behaviour's members by name.
void addMemberCommands(ScenarioCommands& commands);
// level, mode, and the preference store: prefs-clear, pref-int, pref-string, expect-pref.
void addStateCommands(ScenarioCommands& commands);
// expect-log, expect-log-contains, expect-active, expect-text, expect-scene,
// expect-timescale, expect-clip.
void addExpectCommands(ScenarioCommands& commands);

} // namespace sr
