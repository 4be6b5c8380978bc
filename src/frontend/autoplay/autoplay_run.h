#pragma once
// --autoplay: boots the game and lets the marksman play one level or the
// whole campaign, printing one summary line per level; with --report it also
// plays each level holding fire first and prints the level report's table.
#include <string>

#include "frontend/autoplay/console.h"
#include "platform/core/engine.h"

namespace sr {

struct AutoplayOptions {
    int level = 0;         // one level, 1..10; 0 with campaign false plays level 1
    bool campaign = false; // levels 1 to 10 in order
    bool report = false;   // the level report after the summaries
    std::string challengeWeek{}; // set: the week's challenge level alone, the wall date fixed in that week
};

// Loads build index 0 and runs frames until "MainMenu" is active; false (and
// an error logged) when it is not reached within 600 frames.
bool bootToMainMenu(Engine& engine);

// Exit status: 0 when every level played was completed, 1 otherwise.
int runAutoplay(Engine& engine, const AutoplayOptions& options, const Console& console = {});

} // namespace sr
