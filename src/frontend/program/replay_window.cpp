/*
 * Shows a replay in a window, or films its last kill off screen when --clip is given. Either way
 * the viewer gets a function that starts a fresh pass. Without a scenario the viewer runs its own
 * loop; with one, the scenario's lines drive it through the targets filled in here.
 */
#include "frontend/program/replay_window.h"

#include <cstdio>

#include <sys/resource.h>

#include "platform/text/text_file.h"

namespace sr {

namespace {

constexpr int kClipNiceness = 10;

// --clip OUT: the replay's last kill filmed off screen and written to OUT.
// Drawn at a low priority, so the game that asked for it keeps its frames.
int writeKillCamClip(const ReplayWindowRun& run, FreshPass fresh) {
    // The 0 means the calling process, and a higher niceness yields the processor to others. The
    // result is not looked at, so filming goes on either way.
    setpriority(PRIO_PROCESS, 0, kClipNiceness);
    const ProgramOptions& options = run.playback.options;
    std::string error;
    auto viewer = ReplayViewer::open(run.playback.replay, std::move(fresh), filmingSettings(options.window), error);
    if (!viewer) {
        std::fprintf(stderr, "sniper-rescue: no window to draw the kill-cam clip in (%s)\n", error.c_str());
        return 1;
    }
    const std::string clip = filmLastKill(*viewer, error);
    // An empty clip stops the test before the write, so no empty file is left at the path.
    if (clip.empty() || !writeTextFileAtomically(options.clip, clip, &error)) {
        std::fprintf(stderr, "sniper-rescue: no kill-cam clip of %s: %s\n", options.replay.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int runReplayWindow(const ReplayWindowRun& run) {
    auto capture = std::make_shared<CaptureSink>();
    // Holds run by reference, so run must last as long as the viewer; the capture is shared among
    // the passes.
    FreshPass fresh = [&run, capture] { return startPlayback(run.playback, capture); };
    if (!run.playback.options.clip.empty()) return writeKillCamClip(run, std::move(fresh));
    std::string error;
    auto viewer = ReplayViewer::open(run.playback.replay, std::move(fresh), run.playback.options.window, error);
    if (!viewer) {
        std::fprintf(stderr, "sniper-rescue: cannot open the game's window (%s).\n"
                             "Play the replay headless instead: sniper-rescue --headless --replay FILE\n",
                     error.c_str());
        return 1;
    }
    run.viewerTarget.viewer = viewer.get();
    run.windowTarget.session = &viewer->session();
    // Keeps the window commands on the session the viewer last reported.
    viewer->onSession = [&run](WindowSession& session) { run.windowTarget.session = &session; };
    if (run.playback.options.scenario.empty()) return viewer->loop();
    // The engine is asked for at each use, because a seek back starts a pass with an engine of its
    // own.
    const ScenarioDriver driver{[&viewer]() -> Engine& { return viewer->engine(); }, [&viewer] { return viewer->turn(); }};
    return runScenario(run.scenario, driver, *capture, run.playback.commands);
}

} // namespace sr
