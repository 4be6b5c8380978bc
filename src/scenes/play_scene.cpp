#include "scenes/play_scene.h"

#include <algorithm>
#include <vector>

#include "characters/enemy_handler.h"
#include "level/cut_scene_script.h"
#include "level/enviroment_enabler.h"
#include "level/game_play_handler.h"
#include "level/objective_handler.h"
#include "level/timer.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_damage.h"
#include "platform/fpkit/player_input.h"
#include "platform/fpkit/weapon.h"
#include "platform/fpkit/weapon_rack.h"
#include "platform/present/components.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "scenes/challenge_levels.h"
#include "scenes/level_content.h"
#include "scenes/play_scene_parts.h"
#include "scenes/play_weapons.h"
#include "scenes/props/shapes.h"
#include "scenes/shot_rig.h"
#include "shot/cam_look_at.h"
#include "shot/example_cam.h"
#include "shot/ray_testing.h"

namespace sr {

namespace {

TemplateRef victoryFigure() {
    return std::make_shared<Template>(Template{"VictoryFigure", [](SceneObject& root) {
                                                   addFigure(root, kPlayerColour);
                                               }});
}

// The player's root: input (off until the briefing is confirmed), damage
// whose death brings up the failed panel, camera and weapon holder.
void buildPlayer(Scene& scene, UIManager& controller) {
    auto& root = scene.create("fpsMain");
    root.setTag("Player");
    auto& player = root.add<FirstPersonPlayer>();
    root.add<PlayerInput>().setEnabled(false);
    root.add<PlayerDamage>().onDeathShown.add(controller, "OnLevelFailedPannelShow");

    auto& camera = scene.create("PlayerCamera", &root);
    camera.setLocalPosition({0, 1.6f, 0});
    camera.add<Camera>();
    camera.add<ExampleCam>();
    // The diagnostic ray along the player's sight, off unless switched on.
    scene.create("RayTest", &camera).add<RayTesting>().setEnabled(false);
    auto& holder = buildPlayerWeapons(scene, camera);
    player.playerCamera = camera;
    player.weaponHolder = holder;

    auto& visible = scene.create("fpsPlayer", &root);
    auto& body = scene.create("visiblBody", &visible);
    addFigure(body, kPlayerColour);

    controller.fpsMain = root;
    controller.fpsPlayer = visible;
    controller.fpsweapon = holder;
    controller.visiblBody = body;
    controller.victoryReplacement = victoryFigure();
}

// The fire control fires the rifle in hand, held or tapped; the rifles obey
// it, and the one hidden in the rack refuses.
void bindFireControl(UIManager& controller) {
    for (auto& weapon : controller.fpsweapon->require<WeaponRack>().weapons) {
        weapon->fireControl = controller.fireRef;
        controller.fireRef->require<ButtonWidget>().onClick.add(*weapon, "fire");
    }
}

// One entry per level (index = level number - 1) from its record; a level the
// levels file lacks gets the blank value.
template <class T, class Field>
std::vector<T> perLevel(const std::vector<LevelData>& levels, T blank, Field field) {
    std::vector<T> table(std::max<std::size_t>(kLevelCount, levels.size()), blank);
    for (std::size_t n = 0; n < levels.size(); ++n) table[n] = field(levels[n]);
    return table;
}

// The cut camera flies each level's intro viewpoints, turning to the horde.
SceneObject& buildIntroCutscene(Scene& scene) {
    auto& camera = scene.create("cutCamera");
    camera.add<Camera>();
    camera.add<Animator>().enabled = false; // the flight starts 0.5 s in
    camera.add<CamLookAt>();
    scene.create("CutScene").add<CutSceneScript>().cutCamera = camera;

    auto& enabler = scene.create("EnviromentEnabler").add<EnviromentEnabler>();
    enabler.CampaignEnv = scene.create("CampaignEnv");
    enabler.CampaignEnv->setActive(false);
    enabler.SniperEnv = scene.create("SniperEnv");
    enabler.SniperEnv->setActive(false);
    return camera;
}

} // namespace

void buildPlayScene(Scene& scene) {
    auto& engine = scene.engine();
    const auto records = playedLevels(engine);
    const auto levelTimes = perLevel(records, 0.0f, [](const LevelData& l) { return l.levelTime; });

    // The controller comes first: it registers, and activates the chosen
    // level, before the cutscene looks for the level's zombies.
    auto& controller = scene.create("UIManager").add<UIManager>();
    controller.Gdata = engine.asset<GameData>();
    buildPlayer(scene, controller);
    const auto widgets = buildPlayPanels(scene, controller);

    auto& timerObject = scene.create("Timer");
    auto& timer = timerObject.add<Timer>();
    timer.timerText = widgets.timerText;
    timer.player = controller.fpsMain;
    timer.levelTimes = levelTimes;
    controller.TimerObject = timerObject;
    // Time-up of the second countdown, were a level to carry one, fails the level.
    controller.OnTimesUp.add(controller, "OnLevelFailedPannelShow");

    auto& objectives = scene.create("ObjectiveHandler").add<ObjectiveHandler>();
    objectives.ObjectiveDescriptions =
        perLevel(records, std::string(), [](const LevelData& l) { return l.objective; });
    objectives._text = widgets.objectiveText;
    objectives.OkButton = widgets.okButton;

    auto content = buildLevelContent(scene, records);
    controller.spawnPoints = content.spawnPoints;
    controller.levels = content.levels;
    // on an object of its own, so a rifle put away keeps the stains it left
    auto& strikes = scene.create("StrikeMarks").add<StrikeMarks>();
    for (auto& weapon : controller.fpsweapon->require<WeaponRack>().weapons)
        addShotRig(weapon->object(), content.bulletSpeed, &strikes);
    bindFireControl(controller);

    auto& counter = scene.create("EnemyHandler").add<EnemyHandler>();
    counter.enemies = perLevel(records, 0, [](const LevelData& l) { return static_cast<int>(l.zombies.size()); });
    counter.total = widgets.enemyTotal;

    auto& handler = scene.create("GamePlayHandler").add<GamePlayHandler>();
    for (std::size_t n = 0; n < content.spawnPoints.size(); ++n)
        handler.GameLevel.push_back({levelTimes[n], content.spawnPoints[n]});

    auto& cutCamera = buildIntroCutscene(scene);
    for (const auto& flight : content.introFlights) flight->tweenableCamera = cutCamera;
}

} // namespace sr
