#pragma once
// Every level played leaves a replay in replays/ beside the preference file:
// the session's inputs from boot to the frame the level was left, so a
// playback reaches the level's start exactly as the run did. The newest 20
// are kept, and every won level 10 besides.
#include <optional>
#include <string>

#include "platform/replay/replay.h"

namespace sr {

class Engine;

inline constexpr int kReplaysKept = 20;

// Starts recording this session; call before the first frame. Nothing is kept
// when the preferences live in memory or are only read.
void keepReplays(Engine& engine);

// A playback keeps no replay, but a level it leaves does what leaving one
// does in the run (a challenge's score goes with its replay).
void followLevelsUnkept(Engine& engine);

// A playback's share button shares the replay played, under the name the run gave it.
void shareThePlayedReplay(Engine& engine, const Replay& replay);

// The level being played as far as it went; none outside a level, or when
// this session keeps no replays.
std::optional<Replay> levelSoFar(Engine& engine);

// The run ends: the level being played, if any, is kept as far as it went.
void finishReplays(Engine& engine);

// The folder the replays of a preference file go to.
std::string replayFolder(const std::string& prefsPath);

} // namespace sr
