/*
 * Builds the play scene's level objects from their records. For each slot buildLevelContent makes
 * a spawn point and an inactive level root, and addLevel fills the root with the perch, scenery,
 * civilian, zombies, props and cameras. Positions in a record are relative to the level's origin:
 * objects under the root inherit that, while the spawn point, which lies outside it, adds the
 * origin itself. The civilian's and zombies' behaviour scripts start disabled, so activating a
 * level does not by itself set them going.
 */
#include "scenes/level_content.h"

#include <algorithm>
#include <string>

#include "characters/character_child.h"
#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/zombie_ai.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/present/components.h"
#include "platform/ui/slider_widget.h"
#include "scenes/contact_layers.h"
#include "scenes/game_clips.h"
#include "scenes/level_cameras.h"
#include "scenes/level_dressing.h"
#include "scenes/level_props.h"
#include "scenes/props/shapes.h"
#include "scenes/scenery_looks.h"
#include "shot/zombie_die.h"

namespace sr {

namespace {

constexpr float kPerchSide = 4.0f;
constexpr glm::vec3 kDefaultPerch{0, 10, -55};
constexpr float kLevelSpacing = 200.0f; // levels lie side by side along x
constexpr float kShadowBeyond = 0.4f;   // a vehicle's shadow reaches past its sides

// The perch faces the civilian's start, level with the ground.
glm::quat facing(glm::vec3 direction) {
    // Dropping the height keeps the view level: from a perch at (0, 10, -55) to a civilian at (0,
    // 0, 0) the direction (0, -10, 55) becomes (0, 0, 55). A civilian directly below the perch
    // leaves a zero vector, which has no heading, so the identity rotation stands in.
    direction.y = 0;
    return glm::dot(direction, direction) > 0 ? lookRotation(direction) : glm::quat(1, 0, 0, 0);
}

// A kind not named here gets the car's colour, so a new kind needs a line of its own.
glm::vec4 colourOf(const std::string& kind) {
    if (kind == "building" || kind == "perch") return {0.55f, 0.5f, 0.45f, 1};
    if (kind == "wall") return {0.6f, 0.58f, 0.55f, 1};
    return {0.3f, 0.35f, 0.6f, 1}; // car
}

// The names come from the levels data. An unknown one is logged and gives a null clip, and the
// level is still built with it.
AudioClipRef gameClip(Engine& engine, const std::string& name) {
    auto& clips = engine.service<GameClips>();
    if (name == "zombieGroan") return clips.zombieGroan;
    if (name == "zombieDeathCry") return clips.zombieDeathCry;
    engine.log().error("levels data: no game clip named \"" + name + "\"");
    return nullptr;
}

// A solid block standing on its base.
void addBlock(Scene& scene, SceneObject& level, const SceneryBlock& b) {
    auto& block = scene.create(b.name, &level);
    // The record gives the centre of the base, while the mesh and collider are centred on the
    // object, hence the lift by half the height: a block 6 high at y 0 is placed at y 3.
    block.setLocalPosition(b.position + glm::vec3(0, b.size.y / 2, 0));
    block.setEulerAngles({0, b.yaw, 0});
    auto& mesh = block.add<Mesh>();
    mesh.size = b.size;
    mesh.colour = colourOf(b.kind);
    mesh.texture = sceneryTexture(b.kind);
    mesh.model = sceneryModel(b);
    // Half the footprint plus the margin on each side: a car 2 wide and 4 long gets (1.4, 2.4).
    if (b.kind == "car") mesh.shadow = glm::vec2(b.size.x, b.size.z) * 0.5f + kShadowBeyond;
    block.add<BoxCollider>().size = b.size;
}

// One of the zombie's hit colliders, linked to its root.
template <class Shape>
Shape& addHitPart(Scene& scene, SceneObject& root, const char* name, const char* tag, glm::vec3 at) {
    auto& part = scene.create(name, &root);
    part.setTag(tag);
    // This layer is what setPlayContactLayers restricts to the bullet; a hit part left off it
    // would miss that restriction and add to the contact pass.
    part.setLayer(kZombieLayer);
    part.setLocalPosition(at);
    part.add<ZombieDie>().aiCharacter = root;
    return part.add<Shape>();
}

} // namespace

// Builds the root with its figure, agent and animator, and a child that carries the hit collider
// and points back to the root. The kind then picks the one behaviour script: a standing civilian
// returns early with PlayerFlee2, a fleeing one also gets a goal object and PlayerFlee.
SceneObject& addCivilian(Scene& scene, SceneObject& level, const CivilianData& c) {
    auto& root = scene.create("Civilian", &level);
    root.setTag("CivilianMain");
    root.setLocalPosition(c.position);
    addFigure(root, kCivilianColour, "civilian");
    root.add<NavAgent>().setSpeed(c.speed);
    auto& anim = root.add<Animator>();

    auto& hit = scene.create("CivilianBody", &root);
    hit.setTag("Civilian");
    hit.setLocalPosition({0, 0.9f, 0});
    auto& shape = hit.add<CapsuleCollider>();
    shape.radius = 0.3f;
    shape.height = 1.7f;
    hit.add<CharacterChild>().civilian = root;

    if (c.kind == CivilianKind::Stands) {
        auto& standing = root.add<PlayerFlee2>();
        standing.setEnabled(false);
        standing.player2Anim = anim;
        return root;
    }
    // The goal hangs under the level, not under the civilian, or it would move along with her and
    // never be reached.
    auto& goal = scene.create("walkToTarget", &level);
    goal.setLocalPosition(c.goal);
    auto& flee = root.add<PlayerFlee>();
    flee.setEnabled(false);
    flee.walkToTarget = goal;
    flee.distanceRun = c.distanceRun;
    flee.distanceThreshold = c.distanceThreshold;
    flee.characterAnim = anim;
    return root;
}

namespace {

Ref<CameraTweener> addLevel(Scene& scene, SceneObject& level, const LevelData& data, const AudioClipRef& groan,
                           const AudioClipRef& die) {
    // The record's perch is the top of the block, where the spawn point sits. Taking its height
    // off gives the base: (0, 10, -55) becomes (0, 0, -55) with a size of 4 by 10 by 4.
    addBlock(scene, level, {"Perch", "perch", data.perch - glm::vec3(0, data.perch.y, 0),
                            {kPerchSide, data.perch.y, kPerchSide}, 0});
    for (const auto& b : data.scenery) addBlock(scene, level, b);
    auto& civilian = addCivilian(scene, level, data.civilian);
    int n = 0;
    for (const auto& z : data.zombies) addZombie(scene, level, z, ++n, groan, die);
    addLevelProps(scene, level, data.props);
    addLevelDressing(level, data);
    addCivilianCam(scene, level, data, civilian);
    return addIntroFlight(scene, level, data);
}

} // namespace

// The number names the zombie and picks its model, so reordering a level's records can change how
// each one looks. The root carries movement, sound and the ZombieAI; the health bar and the two
// hit parts are children and follow it.
ZombieAI& addZombie(Scene& scene, SceneObject& level, const ZombieData& z, int n, const AudioClipRef& groan,
                    const AudioClipRef& die) {
    auto& root = scene.create("Zombie" + std::to_string(n), &level);
    root.setTag("ZombieEnemy");
    root.setLocalPosition(z.position);
    addFigure(root, kZombieColour, zombieModel(n));
    root.add<NavAgent>().setSpeed(z.speed);
    // Kinematic, so the body follows the agent's movement instead of being pushed by forces.
    root.add<RigidBody>().isKinematic = true;
    root.add<AudioSource>().positional = true; // its groans and cries heard from where it walks
    auto& anim = root.add<Animator>();

    auto& bar = scene.create("zombieSlider", &root);
    bar.setLocalPosition({0, 2.2f, 0});
    auto& health = bar.add<SliderWidget>();

    // The tags tell a head hit from a body hit, and only the head is a trigger.
    auto& skull = addHitPart<SphereCollider>(scene, root, "Head", "HeadShot", {0, 1.7f, 0});
    skull.radius = 0.15f;
    skull.isTrigger = true;
    auto& trunk = addHitPart<CapsuleCollider>(scene, root, "Body", "Zombie", {0, 0.9f, 0});
    trunk.radius = 0.3f;
    trunk.height = 1.4f;

    auto& ai = root.add<ZombieAI>();
    ai.setEnabled(false); // the intro wakes it
    ai.distanceThreshold = z.distanceThreshold;
    ai.runThreshold = z.runThreshold;
    ai.attackThreshold = z.attackThreshold;
    ai.zombieAnim = anim;
    ai.zombieHealth = health;
    ai.maxHits = z.maxHits;
    ai.zombieSlider = bar;
    ai.zombieGroanClip = groan;
    ai.zombieDieClip = die;
    return ai;
}

LevelContent buildLevelContent(Scene& scene) { return buildLevelContent(scene, authoredLevels(scene.engine()).levels); }

LevelContent buildLevelContent(Scene& scene, const std::vector<LevelData>& levels) {
    auto& engine = scene.engine();
    setPlayContactLayers(engine.service<PhysicsWorld>());
    const auto& data = authoredLevels(engine);
    // With no levels there are no zombies to voice, so the lookup is skipped and logs no error
    // about a clip name.
    const auto groan = levels.empty() ? nullptr : gameClip(engine, data.groanClip);
    const auto die = levels.empty() ? nullptr : gameClip(engine, data.dieClip);

    LevelContent content;
    content.bulletSpeed = data.bulletSpeed;
    auto& spawnRoot = scene.create("spawnPoints");
    auto& levelsRoot = scene.create("levels");
    // There are at least kLevelCount slots even when records are missing, and one more when the
    // challenge follows the ten. A slot without a record gets an empty root, with its spawn point
    // at the default perch: slot 4 then lies at x 600.
    const int slots = std::max(kLevelCount, static_cast<int>(levels.size()));
    for (int n = 1; n <= slots; ++n) {
        const auto index = static_cast<std::size_t>(n - 1);
        const LevelData* authored = index < levels.size() ? &levels[index] : nullptr;
        const glm::vec3 origin = authored ? authored->origin : glm::vec3(kLevelSpacing * static_cast<float>(index), 0, 0);

        auto& spawn = scene.create("SpawnPoint" + std::to_string(n), &spawnRoot);
        spawn.setPosition(origin + (authored ? authored->perch : kDefaultPerch));
        if (authored) spawn.setRotation(facing(authored->civilian.position - authored->perch));
        content.spawnPoints.push_back(spawn);

        auto& level = scene.create("Level" + std::to_string(n), &levelsRoot);
        level.setPosition(origin);
        // Switched off before addLevel fills it, so the contents are created under an inactive
        // root.
        level.setActive(false);
        // Records fill the first slots, so a flight's index matches its level's, but this list is
        // shorter than levels when some slots have no record.
        if (authored) content.introFlights.push_back(addLevel(scene, level, *authored, groan, die));
        content.levels.push_back(level);
    }
    return content;
}

} // namespace sr
