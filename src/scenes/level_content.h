#pragma once
// The ten levels of the play scene, built from data/levels.json: a sniper
// spawn point and a content root per level (index = level number - 1) with
// the level's scenery, main civilian and zombies, all asleep until the intro
// wakes them. Contents are authored inactive; the level controller activates
// the chosen one.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "scenes/level_content_data.h"
#include "shot/camera_tweener.h"
#include "state/game_manager.h"

namespace sr {

class ZombieAI;

struct LevelContent {
    std::vector<Ref<SceneObject>> spawnPoints;
    std::vector<Ref<SceneObject>> levels;
    float bulletSpeed = 0; // the slow-motion bullet's authored speed
    std::vector<Ref<CameraTweener>> introFlights; // each glides the play scene's cut camera
};

LevelContent buildLevelContent(Scene& scene);
// The same for the given records (the ten, and the weekly challenge after them).
LevelContent buildLevelContent(Scene& scene, const std::vector<LevelData>& levels);

// The level's main civilian as the levels author it, asleep; its root.
SceneObject& addCivilian(Scene& scene, SceneObject& level, const CivilianData& civilian);
// One zombie as the levels author it, asleep, numbered within its level.
ZombieAI& addZombie(Scene& scene, SceneObject& level, const ZombieData& zombie, int number, const AudioClipRef& groan,
                    const AudioClipRef& die);

} // namespace sr
