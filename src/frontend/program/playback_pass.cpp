/*
 * Builds one complete playback of a replay: copies of the session's files, an engine running on
 * them, the game set up on that engine and a player to step it. Each call makes all of these anew,
 * so no engine state passes from one playback to the next.
 */
#include "frontend/program/playback_pass.h"

#include <optional>

#include "frontend/program/game_setup.h"
#include "frontend/program/replay_run.h"
#include "platform/core/engine.h"

namespace sr {

namespace {

class PlaybackPass : public ReplayPass {
public:
    PlaybackPass(const PlaybackSetup& setup, const std::shared_ptr<CaptureSink>& capture)
        : home_(setup.replay), engine_(optionsFor(setup, capture)) {
        setUpGame(engine_, setup.options, setup.backend, &setup.replay);
        // Must follow setUpGame, which sets the lockstep from --headless and would turn it off for
        // a window.
        engine_.service<BackendService>().setLockstep(true); // the replies are on file, paced by their frames
        shareThePlayedReplay(engine_, setup.replay);
        player_.emplace(engine_, setup.replay, scenarioLines(engine_, *capture, setup.commands));
    }
    Engine& engine() override { return engine_; }
    ReplayPlayer& player() override { return *player_; }

private:
    EngineOptions optionsFor(const PlaybackSetup& setup, const std::shared_ptr<CaptureSink>& capture) const {
        EngineOptions options;
        options.dataDir = setup.dataDir;
        options.prefsPath = home_.prefsPath();
        options.sinks = {capture};
        return options;
    }

    // The order matters: engine_ is built from home_'s preference path, and player_, filled once
    // the game is set up, is destroyed before the engine it was given.
    ReplayHome home_;
    Engine engine_;
    std::optional<ReplayPlayer> player_;
};

} // namespace

std::unique_ptr<ReplayPass> startPlayback(const PlaybackSetup& setup, const std::shared_ptr<CaptureSink>& capture) {
    return std::make_unique<PlaybackPass>(setup, capture);
}

} // namespace sr
