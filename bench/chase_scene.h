#pragma once
// A play scene's chase: N zombies, built as the levels author them, hunting a
// civilian who keeps moving round a circle, so the zombies keep switching
// between chasing, running and attack. All of them wake in the first frame, as
// the intro wakes a level's zombies together, so every machine evaluates in
// the same frame, every 12th (0.2 s), and every groan starts in frame 181
// (3 s); their agents move them every frame.
#include "platform/core/engine.h"

namespace sr {

enum class Zombies { Bare, Authored, AuthoredWithBullet };

// The circle she walks: radius 30 at 3 units per second.
inline constexpr float kChaseCircleRadius = 30;
inline constexpr double kChaseTurnRate = 0.1; // radians a second
// Where the zombies start: a square of this half side, from the seed.
inline constexpr float kChaseSpread = 40;
inline constexpr unsigned kChaseSeed = 7;
inline constexpr float kChaseSpeed = 1.2f;

// Adds a scene "Chase" to the engine and loads it.
void loadChase(Engine& engine, long zombies, Zombies kind);

} // namespace sr
