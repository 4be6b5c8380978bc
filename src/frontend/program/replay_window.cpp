#include "frontend/program/replay_window.h"

#include <cstdio>

namespace sr {

int runReplayWindow(const ReplayWindowRun& run) {
    auto capture = std::make_shared<CaptureSink>();
    std::string error;
    auto viewer = ReplayViewer::open(
        run.playback.replay, [&run, capture] { return startPlayback(run.playback, capture); },
        run.playback.options.window, error);
    if (!viewer) {
        std::fprintf(stderr, "sniper-rescue: cannot open the game's window (%s).\n"
                             "Play the replay headless instead: sniper-rescue --headless --replay FILE\n",
                     error.c_str());
        return 1;
    }
    run.viewerTarget.viewer = viewer.get();
    run.windowTarget.session = &viewer->session();
    viewer->onSession = [&run](WindowSession& session) { run.windowTarget.session = &session; };
    if (run.playback.options.scenario.empty()) return viewer->loop();
    const ScenarioDriver driver{[&viewer]() -> Engine& { return viewer->engine(); }, [&viewer] { return viewer->turn(); }};
    return runScenario(run.scenario, driver, *capture, run.playback.commands);
}

} // namespace sr
