#pragma once
// The ten levels as authored in data/levels.json, one record each: the
// countdown and the objective text, the sniper perch, scenery blocks, the
// main civilian with its goal, and the zombies with their hits, speeds and
// thresholds. Positions are relative to the level's origin.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/log/log.h"

namespace sr {

struct SceneryBlock {
    std::string name;
    std::string kind; // "building", "wall" or "car" (the perch: "perch"): only the look differs
    glm::vec3 position{0.0f}; // centre of its base
    glm::vec3 size{1.0f};
    float yaw = 0; // degrees
};

enum class CivilianKind { Flees, Stands }; // PlayerFlee, PlayerFlee2

struct CivilianData {
    CivilianKind kind = CivilianKind::Flees;
    glm::vec3 position{0.0f};
    glm::vec3 goal{0.0f}; // the walking civilian's goal
    float speed = 1.0f;   // its agent's authored speed
    float distanceRun = 10;
    float distanceThreshold = 100;
};

struct ZombieData {
    glm::vec3 position{0.0f};
    int maxHits = 1;
    float speed = 1.0f; // its agent's authored speed: the first chase walks at it
    float distanceThreshold = 30;
    float runThreshold = 15;
    float attackThreshold = 2;
};

// A moving or timed prop around the play area: "patrol" (a vehicle on a
// waypoint loop through points, flashing its headlights after waypoint
// flashAt), "lift", "streetLight", "beacon", "drone" (gliding between points),
// "climbEdge" (an approach volume at position switching on the climbing
// trigger at edge) or "walker" (a straggler from position toward the perch at
// speed).
struct PropData {
    std::string kind;
    std::string name;
    glm::vec3 position{0.0f};
    std::vector<glm::vec3> points;
    float speed = 8;
    int flashAt = 0;
    glm::vec3 edge{0.0f};
};

struct LevelData {
    int level = 0;
    std::string name;
    float levelTime = 0;   // the countdown, seconds
    std::string objective; // the briefing's text
    glm::vec3 origin{0.0f};
    glm::vec3 perch{0.0f}; // the sniper spawn point, facing +z
    std::vector<SceneryBlock> scenery;
    CivilianData civilian;
    std::vector<ZombieData> zombies;
    std::vector<PropData> props;
};

struct LevelsData {
    float bulletSpeed = 0; // the slow-motion bullet's speed, units per second of game time
    std::string groanClip; // names of the game's synthesised clips
    std::string dieClip;
    std::vector<LevelData> levels;
};

// Parses the levels file; any problem is logged as an error naming the file,
// the place in it and the bound broken, and the whole file is refused (an
// empty level list). Besides every value's bounds the file must hold all ten
// levels, and its bullet speed must bring the slow-motion bullet from each
// perch to every zombie of the level within a few seconds.
LevelsData parseLevelsData(const std::string& text, Log& log, const std::string& file = "levels.json");
// Reads data/levels.json.
LevelsData loadLevelsData(Log& log);
// The problem that refuses the levels file at path, worded as the loader
// logs it; none when the file holds.
std::optional<std::string> levelsFileProblem(const std::string& path);

// The levels file as this run read it, once: every scene and report builds
// from the same records.
const LevelsData& authoredLevels(Engine& engine);

} // namespace sr
