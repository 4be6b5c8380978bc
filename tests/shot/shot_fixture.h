/*
 * Builds a small playable level in code and gives tests short handles on it. A test adjusts the
 * setup fields, then calls start(), which registers build() as a scene, loads it and runs one
 * frame. build() fills in weapon, rules, strikeMarks, zombies and civilian as the scene loads, so
 * they are null or empty before that. From then on a test shoots colliders and steps frames so
 * that game time passes. Coins are read back from the preferences and the total score from the
 * GameData asset, not from the level's objects.
 */
#pragma once
// A small hand-built level: the level controller with its panels, a player
// whose weapon carries the shot rules, zombies with head and body colliders,
// and a civilian. Zombies and civilian are awake from the start; tests set
// the setups, then call start().
#include <string>
#include <vector>

#include "characters/character_child.h"
#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/zombie_ai.h"
#include "engine_fixture.h"
#include "level/finish_pannel_handler.h"
#include "level/game_over_handler.h"
#include "level/pause_pannel_handler.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/weapon.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/physics.h"
#include "platform/ui/slider_widget.h"
#include "scenes/level_content.h"
#include "scenes/shot_rig.h"
#include "shot/move_forward.h"
#include "shot/shot_rules.h"
#include "shot/zombie_die.h"
#include "state/game_manager.h"

namespace sr::test {

// By default the zombie stands 40 units out along z and dies at the first hit; with maxHits at 3
// it takes two wounds and dies at the third.
struct ZombieSetup {
    glm::vec3 position{0, 0, 40};
    int maxHits = 1;
};

class ShotLevel : public EngineTest {
protected:
    // The inner braces make one default zombie, not an empty list. A test that assigns its own
    // list replaces it.
    std::vector<ZombieSetup> zombieSetups{{}};
    bool standingCivilian = false;
    // True puts the civilian at (60, 0, 200), out of the way; false at (12, 0, 20), between the
    // player's end and the default zombie.
    bool civilianFar = true;
    bool zombiesAsleep = false; // as in the intro, before the cutscene wakes them
    bool civilianAsleep = false;

    // Plain pointers to objects the scene holds; use them only after start() and while that scene
    // stays loaded.
    Weapon* weapon = nullptr;
    ShotRules* rules = nullptr;
    StrikeMarks* strikeMarks = nullptr;
    std::vector<ZombieAI*> zombies;
    SceneObject* civilian = nullptr;

    // Builds the level from the setups above and lets everything start.
    void start() {
        // Must come before the load, because build() hands this asset to the game manager and the
        // UI.
        engine->addAsset(std::make_shared<GameData>());
        engine->scenes().add("ShotLevel", [this](Scene& scene) { build(scene); });
        loadNow("ShotLevel");
        frames(1);
    }

    UIManager& controller() { return UIManager::Instance.get(); }
    int score() { return engine->prefs().getInt("score"); }
    int totalScore() { return engine->asset<GameData>().TotalScores; }
    // build() selects level 2, so completion shows as the record reading 3. Change the selected
    // level and this number must follow.
    bool levelCompleted() { return engine->asset<GameData>().LevelCompleted == 3; }
    SceneObject& head(int zombie) { return *zombies[zombie]->object().findChild("Head"); }
    SceneObject& body(int zombie) { return *zombies[zombie]->object().findChild("Body"); }
    std::vector<MoveForward*> bullets() { return engine->findBehaviours<MoveForward>(); }
    float health(int zombie) { return zombies[zombie]->zombieHealth->value(); }

    // Fires the weapon at the collider's centre, waiting for it to be ready.
    void shoot(SceneObject& target) {
        while (!weapon->canFire()) frames(1);
        // Fires in the current frame and steps none afterwards, so checks right after shoot() see
        // the immediate effects alone. A failed ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(weapon->fireAt(target.position()));
    }
    void gameSeconds(double seconds) {
        // Steps whole frames, so it may end slightly late. The epsilon keeps a sum of frame times
        // that rounding left just short of the end from costing an extra frame.
        const double end = engine->clock().time() + seconds;
        while (engine->clock().time() + kTimeEpsilon < end) frames(1);
    }
    bool logged(const std::string& line) { return capture->hasLine(line); }
    int live(const std::string& name) {
        int n = 0;
        // Destroyed objects can still be in the list, so they are skipped; the bool adds 0 or 1.
        for (const auto& o : engine->objects()) n += !o->isDestroyed() && o->name() == name;
        return n;
    }
    // Looks at what has been captured so far, so it belongs at the end of a test.
    void expectNoErrors() {
        for (const auto& e : capture->entries())
            EXPECT_NE(e.level, LogLevel::Error) << formatEntry(e);
    }

private:
    SceneObject& panel(Scene& scene, const std::string& name) {
        auto& o = scene.create(name);
        // Starts hidden, so that a later activeSelf() shows the game itself opened the panel.
        o.setActive(false);
        return o;
    }

    void build(Scene& scene) {
        auto& game = scene.create("GameManager").add<GameManager>();
        game.GData = engine->asset<GameData>();
        game.SelectedLevel = 2;

        auto& ui = scene.create("UIManager").add<UIManager>();
        ui.Gdata = engine->asset<GameData>();
        ui.LevelCompletePannel = panel(scene, "LevelCompletePannel");
        auto& finish = ui.LevelCompletePannel->add<FinishPannelHandler>();
        // The panel has to be assigned before its buttons are made, since each is created as its
        // child.
        finish.next = scene.create("next", &*ui.LevelCompletePannel);
        finish.Restart = scene.create("Restart", &*ui.LevelCompletePannel);
        finish.MainMenu = scene.create("MainMenu", &*ui.LevelCompletePannel);
        ui.LevelFailedPannel = panel(scene, "LevelFailedPannel");
        auto& over = ui.LevelFailedPannel->add<GameOverHandler>();
        over.Restart = scene.create("Restart", &*ui.LevelFailedPannel);
        over.MainMenu = scene.create("MainMenu", &*ui.LevelFailedPannel);
        ui.PausePannel = panel(scene, "PausePannel");
        ui.PausePannel->add<PausePannelHandler>();
        ui.nextButton = scene.create("nextButton");
        ui.visiblBody = scene.create("visiblBody");
        ui.fireRef = scene.create("fireRef");

        auto& player = scene.create("fpsMain");
        auto& fps = player.add<FirstPersonPlayer>();
        auto& camera = scene.create("PlayerCamera", &player);
        camera.setLocalPosition({0, 1.6f, 0});
        fps.playerCamera = camera;
        auto& gun = scene.create("fpsweapon", &camera);
        weapon = &gun.add<Weapon>();
        weapon->camera = camera;
        strikeMarks = &scene.create("StrikeMarks").add<StrikeMarks>();
        addShotRig(gun, 30.0f, strikeMarks);
        // Fetched after addShotRig(), which puts the rules on the gun.
        rules = gun.get<ShotRules>();
        ui.fpsweapon = gun;

        auto& level = scene.create("Level2");
        for (std::size_t n = 0; n < zombieSetups.size(); ++n) zombies.push_back(&zombie(scene, level, n));
        buildCivilian(scene, level);
    }

    // Zombies and the civilian as the levels build them.
    ZombieAI& zombie(Scene& scene, SceneObject& level, std::size_t n) {
        ZombieData data;
        data.position = zombieSetups[n].position;
        data.maxHits = zombieSetups[n].maxHits;
        auto& ai = addZombie(scene, level, data, static_cast<int>(n) + 1, nullptr, nullptr);
        // Disabling the script leaves the object and its colliders in place, so a sleeping zombie
        // can still be struck.
        ai.setEnabled(!zombiesAsleep);
        return ai;
    }

    void buildCivilian(Scene& scene, SceneObject& level) {
        CivilianData data;
        data.kind = standingCivilian ? CivilianKind::Stands : CivilianKind::Flees;
        data.position = civilianFar ? glm::vec3(60, 0, 200) : glm::vec3(12, 0, 20);
        // Her goal is where she already stands, so this setup gives her no route to walk.
        data.goal = data.position;
        civilian = &addCivilian(scene, level, data);
        // The kind decides which of the two scripts she carries, so each is looked up and switched
        // only if present.
        if (auto* standing = civilian->get<PlayerFlee2>()) standing->setEnabled(!civilianAsleep);
        if (auto* flee = civilian->get<PlayerFlee>()) flee->setEnabled(!civilianAsleep);
    }
};

} // namespace sr::test
