#include "frontend/program/replay_window.h"

#include <cstdio>
#include <optional>

#include "frontend/program/game_setup.h"
#include "frontend/program/replay_run.h"

namespace sr {

namespace {

// A pass: the session's files copied afresh, the engine on them with the
// replay's backend, and the player at frame 0.
class WindowPass : public ReplayPass {
public:
    WindowPass(const ReplayWindowRun& run, const std::shared_ptr<CaptureSink>& capture)
        : home_(run.replay), engine_(optionsFor(run, capture)) {
        setUpGame(engine_, run.options, run.backend, &run.replay);
        engine_.service<BackendService>().setLockstep(true); // the replies are on file, paced by their frames
        shareThePlayedReplay(engine_, run.replay);
        player_.emplace(engine_, run.replay, scenarioLines(engine_, *capture, run.commands));
    }
    Engine& engine() override { return engine_; }
    ReplayPlayer& player() override { return *player_; }

private:
    EngineOptions optionsFor(const ReplayWindowRun& run, const std::shared_ptr<CaptureSink>& capture) const {
        EngineOptions options;
        options.dataDir = run.dataDir;
        options.prefsPath = home_.prefsPath();
        options.sinks = {capture};
        return options;
    }

    ReplayHome home_;
    Engine engine_;
    std::optional<ReplayPlayer> player_;
};

} // namespace

int runReplayWindow(const ReplayWindowRun& run) {
    auto capture = std::make_shared<CaptureSink>();
    std::string error;
    auto viewer = ReplayViewer::open(
        run.replay, [&run, capture] { return std::make_unique<WindowPass>(run, capture); },
        run.options.window, error);
    if (!viewer) {
        std::fprintf(stderr, "sniper-rescue: cannot open the game's window (%s).\n"
                             "Play the replay headless instead: sniper-rescue --headless --replay FILE\n",
                     error.c_str());
        return 1;
    }
    run.viewerTarget.viewer = viewer.get();
    run.windowTarget.session = &viewer->session();
    viewer->onSession = [&run](WindowSession& session) { run.windowTarget.session = &session; };
    if (run.options.scenario.empty()) return viewer->loop();
    const ScenarioDriver driver{[&viewer]() -> Engine& { return viewer->engine(); }, [&viewer] { return viewer->turn(); }};
    return runScenario(run.scenario, driver, *capture, run.commands);
}

} // namespace sr
