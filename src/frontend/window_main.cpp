/*
 * Reads a window size and runs the game in a window: a scenario if one is asked for, else
 * autoplay, else play from scene 0 until it quits.
 */
#include "frontend/window_main.h"

#include <cstdio>


namespace sr {

// The fourth conversion catches trailing text: "1280x720" yields three fields and passes,
// "1280x720p" yields four and is refused.
bool parseWindowSize(const std::string& text, int& width, int& height) {
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || x != 'x') return false;
    return width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

int runWindowed(Engine& engine, CaptureSink& capture, const WindowRun& run, const ScenarioCommands& commands,
                WindowCommandTarget& target) {
    std::string error;
    auto session = WindowSession::open(engine, run.settings, error);
    if (!session) {
        std::fprintf(stderr, "sniper-rescue: cannot open the game's window (%s).\n"
                             "Run it headless instead: sniper-rescue --headless [--autoplay --campaign]\n",
                     error.c_str());
        return 1;
    }
    // Set before the scenario starts, as its window commands reach the session through target.
    target.session = session.get();
    if (run.runScenario) return runScenario(run.scenario, engine, capture, commands);
    if (run.autoplay) return runAutoplay(engine, run.autoplayOptions);
    engine.loadScene(0);
    return session->loop();
}

} // namespace sr
