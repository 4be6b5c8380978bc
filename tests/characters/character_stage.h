#pragma once
// A bare stage for zombies and civilians: the play scene's controller (asleep,
// so it sets no level up) with its fire control and level-failed panel, and a
// level whose zombies and civilians the game's level builder makes.
#include <cmath>

#include "characters/player_flee.h"
#include "characters/player_flee2.h"
#include "characters/zombie_ai.h"
#include "engine_fixture.h"
#include "level/game_over_handler.h"
#include "level/ui_manager.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/slider_widget.h"
#include "scenes/level_content.h"

namespace sr::test {

class CharacterStage : public EngineTest {
protected:
    SceneObject& fireControl = engine->createObject("fireRef");
    SceneObject& failedPanel = makeFailedPanel();
    UIManager& ui = makeController();

    void gameSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kHeadlessFrameTime))); }

    // Zombies and civilians as the levels build them, asleep as the intro
    // expects them, with the agent speeds a level authors.
    ZombieAI& makeZombie(glm::vec3 position, int maxHits = 1) {
        ZombieData zombie;
        zombie.position = position;
        zombie.maxHits = maxHits;
        zombie.speed = 2.0f;
        return addZombie(stage(), level, zombie, ++zombies_, nullptr, nullptr);
    }

    PlayerFlee& makeFleeingCivilian(glm::vec3 position, glm::vec3 goal) {
        return *makeCivilian(CivilianKind::Flees, position, goal).get<PlayerFlee>();
    }

    PlayerFlee2& makeStandingCivilian(glm::vec3 position) {
        return *makeCivilian(CivilianKind::Stands, position, position).get<PlayerFlee2>();
    }

    // Each level-failed panel step logs this line once.
    std::size_t failedPanelSteps() const { return capture->count("HELLOOO"); }

    static bool flag(const Behaviour& character, const std::string& name) {
        return character.object().get<Animator>()->getBool(name);
    }
    static NavAgent& agentOf(const Behaviour& character) { return *character.object().get<NavAgent>(); }

private:
    SceneObject& level = engine->createObject("Level1");
    int zombies_ = 0;

    Scene& stage() { return *level.scene(); }
    SceneObject& makeCivilian(CivilianKind kind, glm::vec3 position, glm::vec3 goal) {
        CivilianData civilian;
        civilian.kind = kind;
        civilian.position = position;
        civilian.goal = goal;
        civilian.speed = 1.5f;
        return addCivilian(stage(), level, civilian);
    }
    SceneObject& makeFailedPanel() {
        auto& panel = engine->createObject("LevelFailedPannel");
        auto& handler = panel.add<GameOverHandler>();
        handler.Restart = engine->createObject("Restart", &panel);
        handler.MainMenu = engine->createObject("MainMenu", &panel);
        panel.setActive(false);
        return panel;
    }
    UIManager& makeController() {
        auto& controller = engine->createObject("UIManager").add<UIManager>();
        controller.setEnabled(false);
        controller.fireRef = fireControl;
        controller.LevelFailedPannel = failedPanel;
        return controller;
    }
};

} // namespace sr::test
