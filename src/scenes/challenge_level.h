#pragma once
// The weekly challenge's level, generated from its ISO week ("2027-W01") with
// the level kit: a perch of its own, a shelter at the civilian's goal, cover
// hiding the near wave from the perch, zombies in two or three waves and, in
// some weeks, a patrol across the lines of fire. A week has candidates 0, 1,
// 2, ...: its level is the first one the level report's measures accept
// (the marksman checks them, frontend/autoplay).
#include <string>

#include "scenes/level_content_data.h"

namespace sr {

LevelData generateChallengeLevel(const std::string& week, int candidate);

// The level as canonical text, and a short hash of it: two desktops showing
// the same hash play the same level.
std::string levelRecordText(const LevelData& level);
std::string levelHash(const LevelData& level);

} // namespace sr
