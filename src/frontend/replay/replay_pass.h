#pragma once
// One pass over a replay: an engine of its own on the session's files, with
// the replay's backend, and the player that feeds it the recorded inputs.
// Whoever shows the replay (the window's viewer, or anything drawing it
// without a window) steps the player at its own pace; a world cannot run
// backwards, so going back takes a fresh pass.
#include <functional>
#include <memory>

#include "frontend/replay/replay_playback.h"

namespace sr {

class ReplayPass {
public:
    virtual ~ReplayPass() = default;
    virtual Engine& engine() = 0;
    virtual ReplayPlayer& player() = 0;
};
using FreshPass = std::function<std::unique_ptr<ReplayPass>()>;

} // namespace sr
