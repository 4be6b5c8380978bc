#include "scenes/level_content.h"

#include <string>

namespace sr {

namespace {
// Stand-ins until the characters are authored: one zombie root and the main
// civilian per level, carrying the tags the play scene counts and wakes.
void addPlaceholderCharacters(Scene& scene, SceneObject& level) {
    auto& zombie = scene.create("Zombie", &level);
    zombie.setTag("ZombieEnemy");
    zombie.setLocalPosition({0, 0, 40});
    auto& civilian = scene.create("Civilian", &level);
    civilian.setTag("CivilianMain");
    civilian.setLocalPosition({0, 0, 20});
}
} // namespace

LevelContent buildLevelContent(Scene& scene) {
    LevelContent content;
    auto& spawnRoot = scene.create("spawnPoints");
    auto& levelsRoot = scene.create("levels");
    for (int n = 1; n <= kLevelCount; ++n) {
        const float x = 100.0f * static_cast<float>(n - 1);
        auto& spawn = scene.create("SpawnPoint" + std::to_string(n), &spawnRoot);
        spawn.setPosition({x, 8, -10});
        content.spawnPoints.push_back(spawn);

        auto& level = scene.create("Level" + std::to_string(n), &levelsRoot);
        level.setPosition({x, 0, 0});
        level.setActive(false);
        addPlaceholderCharacters(scene, level);
        content.levels.push_back(level);
    }
    return content;
}

} // namespace sr
