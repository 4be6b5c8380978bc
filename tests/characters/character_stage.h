#pragma once
// A bare stage for zombies and civilians: the play scene's controller (asleep,
// so it sets no level up) with its fire control and level-failed panel, and
// builders for a zombie and the two kinds of civilian, authored asleep as the
// intro cutscene expects them.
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
#include "shot/zombie_die.h"

namespace sr::test {

class CharacterStage : public EngineTest {
protected:
    SceneObject& fireControl = engine->createObject("fireRef");
    SceneObject& failedPanel = makeFailedPanel();
    UIManager& ui = makeController();

    void gameSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kHeadlessFrameTime))); }

    ZombieAI& makeZombie(const std::string& name, glm::vec3 position, int maxHits = 1) {
        auto& root = engine->createObject(name);
        root.setTag("ZombieEnemy");
        root.setPosition(position);
        auto& agent = root.add<NavAgent>();
        agent.speed = 2.0f; // authored walking speed
        root.add<RigidBody>().isKinematic = true;
        root.add<AudioSource>();
        auto& anim = root.add<Animator>();
        auto& bar = engine->createObject("zombieSlider", &root);
        auto& health = bar.add<SliderWidget>();
        auto& body = engine->createObject(name + "Body", &root);
        body.setTag("Zombie");
        body.add<CapsuleCollider>();
        body.add<ZombieDie>().aiCharacter = root;
        auto& ai = root.add<ZombieAI>();
        ai.setEnabled(false);
        ai.zombieAnim = anim;
        ai.zombieHealth = health;
        ai.zombieSlider = bar;
        ai.maxHits = maxHits;
        return ai;
    }

    PlayerFlee& makeFleeingCivilian(glm::vec3 position, glm::vec3 goal) {
        auto& root = makeCivilianRoot(position);
        auto& goalObject = engine->createObject("walkToTarget");
        goalObject.setPosition(goal);
        auto& flee = root.add<PlayerFlee>();
        flee.setEnabled(false);
        flee.characterAnim = *root.get<Animator>();
        flee.walkToTarget = goalObject;
        return flee;
    }

    PlayerFlee2& makeStandingCivilian(glm::vec3 position) {
        auto& root = makeCivilianRoot(position);
        auto& standing = root.add<PlayerFlee2>();
        standing.setEnabled(false);
        standing.player2Anim = *root.get<Animator>();
        return standing;
    }

    // Each level-failed panel step logs this line once.
    std::size_t failedPanelSteps() const { return capture->count("HELLOOO"); }

    static bool flag(const Behaviour& character, const std::string& name) {
        return character.object().get<Animator>()->getBool(name);
    }
    static NavAgent& agentOf(const Behaviour& character) { return *character.object().get<NavAgent>(); }

private:
    SceneObject& makeCivilianRoot(glm::vec3 position) {
        auto& root = engine->createObject("Civilian");
        root.setTag("CivilianMain");
        root.setPosition(position);
        root.add<NavAgent>().speed = 1.5f;
        root.add<Animator>();
        return root;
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
