#pragma once
#include <string>

#include "frontend/autoplay/autoplay.h"
#include "frontend/scenario/scenario.h"
#include "frontend/window/window_commands.h"
#include "frontend/window/window_session.h"
#include "platform/log/log.h"

namespace sr {

struct WindowRun {
    WindowRunSettings settings;
    bool runScenario = false; // else play
    std::vector<ScenarioLine> scenario;
    bool autoplay = false;
    AutoplayOptions autoplayOptions;
};

// Opens the window and boots the game in it (or runs the scenario with the
// commands, the window's among them, or lets the marksman play). Without a
// display it says so and returns 1.
int runWindowed(Engine& engine, CaptureSink& capture, const WindowRun& run, const ScenarioCommands& commands,
                WindowCommandTarget& target);

// "1280x720" into a width and height; false unless both are 64 or more.
bool parseWindowSize(const std::string& text, int& width, int& height);

} // namespace sr
