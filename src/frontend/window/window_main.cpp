#include "frontend/window/window_main.h"

#include <cstdio>
#include <cstdlib>
#include <thread>


namespace sr {

bool parseWindowSize(const std::string& text, int& width, int& height) {
    char x = 0, extra = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || x != 'x') return false;
    return width >= 64 && height >= 64 && width <= 16384 && height <= 16384;
}

namespace {
// On two cores llvmpipe's two raster threads alternate fast and slow frames;
// a third gives steadier ones (bench/README.md). It must be set before the
// GL context exists; a value the user set stays.
void steadySoftwareRaster() {
    if (std::thread::hardware_concurrency() <= 2) setenv("LP_NUM_THREADS", "3", 0);
}
} // namespace

int runWindowed(Engine& engine, CaptureSink& capture, const WindowRun& run, const ScenarioCommands& commands,
                WindowCommandTarget& target) {
    steadySoftwareRaster();
    std::string error;
    auto session = WindowSession::open(engine, run.settings, error);
    if (!session) {
        std::fprintf(stderr, "sniper-rescue: cannot open the game's window (%s).\n"
                             "Run it headless instead: sniper-rescue --headless [--autoplay --campaign]\n",
                     error.c_str());
        return 1;
    }
    target.session = session.get();
    if (run.runScenario) return runScenario(run.scenario, engine, capture, commands);
    if (run.autoplay) return runAutoplay(engine, run.autoplayOptions);
    engine.loadScene(0);
    return session->loop();
}

} // namespace sr
