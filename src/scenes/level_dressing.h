#pragma once
// The dressing that makes a level's setting (its name: a farmhouse, a
// scrapyard...) read as a place: trees, bushes, rocks, fences and the
// setting's own things, laid by a seed of the level's own, and the roads
// and paths along its routes. Presentation only.
//
// Nothing that stands is laid in the play area: the ground inside the
// outline around the perch, every character, block and prop, and a margin.
// That outline is convex and holds the perch, so every line of sight from
// the perch to anything in play stays inside it: dressing never hides a
// target. Only flat roads and paths cross it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/scene_object.h"
#include "platform/present/dressing.h"
#include "scenes/level_content_data.h"

namespace sr {

// The play area's outline on the ground (x, z), counter-clockwise, before its margin.
std::vector<glm::vec2> playArea(const LevelData& level);
// The ground kept clear around the outline, metres.
inline constexpr float kPlayAreaMargin = 6.0f;

struct LaidDressing {
    std::vector<DressingSet> sets;
    std::vector<GroundPatch> patches;
};

// The same level always gets the same dressing.
LaidDressing dressLevel(const LevelData& level);
void addLevelDressing(SceneObject& level, const LevelData& data);

} // namespace sr
