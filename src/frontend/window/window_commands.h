#pragma once
// Scenario commands that only a window run has: pictures of frames and checks
// of what they show, and presses at a widget's place on screen.
#include <string>

#include "frontend/scenario/scenario.h"
#include "frontend/window/window_session.h"

namespace sr {

// The window the commands act on, set once it is open (the commands are
// known earlier, so a scenario is checked whole before anything starts);
// folder resolves reference pictures named by expect-screenshot.
struct WindowCommandTarget {
    WindowSession* session = nullptr;
    std::string folder = ".";
};

void addWindowCommands(ScenarioCommands& commands, WindowCommandTarget& target);
// One word, true or false.
std::optional<std::string> trueOrFalse(const ScenarioLine& line);
// A check's measure, said on stdout beside the game's log but not in it: a
// replay of the level plays the game's lines only.
void reportMeasure(ScenarioContext& ctx, const std::string& what);
// The real pointer moves there (window coordinates), goes down and up, as a
// person's would; four frames.
void pressPointerAt(ScenarioContext& ctx, WindowSession& session, glm::vec2 at);
// The folder of a scenario file, "." for a bare name.
std::string scenarioFolder(const std::string& scenarioPath);

} // namespace sr
