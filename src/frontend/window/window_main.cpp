#include "frontend/window/window_main.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/replay/replay.h"


namespace sr {

bool parseWindowSize(const std::string& text, int& width, int& height) {
    // Digits only: sscanf would take " +1280x 720".
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto number = [](std::string_view digits, int& into) {
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        into = std::stoi(std::string(digits));
        return into >= 64 && into <= 16384;
    };
    const std::string_view all(text);
    return number(all.substr(0, x), width) && number(all.substr(x + 1), height);
}

namespace {
// On two cores llvmpipe's two raster threads alternate fast and slow frames;
// a third gives steadier ones (bench/README.md). It must be set before the
// GL context exists; a value the user set stays.
void steadySoftwareRaster() {
    if (std::thread::hardware_concurrency() <= 2) setenv("LP_NUM_THREADS", "3", 0);
}

// llvmpipe bins each frame into fresh heap blocks and frees them when the
// frame is drawn; glibc would hand those pages back to the system and fault
// them in again the next frame, a fifth of a crowded frame's time. Keep them.
void keepFrameMemory() {
    constexpr int kKeep = 256 << 20, kLargestFromHeap = 32 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeep);
    mallopt(M_MMAP_THRESHOLD, kLargestFromHeap);
}
} // namespace

int runWindowed(Engine& engine, CaptureSink& capture, const WindowRun& run, const ScenarioCommands& commands,
                WindowCommandTarget& target) {
    steadySoftwareRaster();
    keepFrameMemory();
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
    loadAsInput(engine, 0);
    return session->loop();
}

} // namespace sr
