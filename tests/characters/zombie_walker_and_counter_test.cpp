// The plain walker, the enemy counter, and a zombie's level-complete call in
// the authored play scene.
#include "characters/enemy_handler.h"
#include "characters/zombie.h"
#include "characters/zombie_ai.h"
#include "level/play_fixture.h"
#include "platform/nav/nav_agent.h"
#include "state/game_manager.h"

namespace sr {
namespace {

// Runs three things on a live engine: a walking zombie that heads for the object tagged "Player",
// a counter that picks its kill target from the game mode and level, and the level-complete step
// that a zombie's death triggers. The first two build their objects by hand and step frames before
// checking, since the components act during frames. The last plays an authored level and calls Die
// directly.
class Walker : public test::EngineTest {};

TEST_F(Walker, HeadsForThePlayerEveryFrameAndStandsWithoutOne) {
    auto& player = engine->createObject("Player");
    player.setTag("Player");
    player.setPosition({10, 0, 0});
    auto& walker = engine->createObject("Walker");
    auto& agent = walker.add<NavAgent>();
    walker.add<Zombie>();
    frames(2);
    EXPECT_EQ(agent.destination(), glm::vec3(10, 0, 0));
    player.setPosition({0, 0, 10});
    // A single frame is enough to follow the move, so the zombie has to read the player's position
    // again after its first lookup.
    frames(1);
    EXPECT_EQ(agent.destination(), glm::vec3(0, 0, 10));

    player.destroy();
    auto& lost = engine->createObject("Lost");
    lost.add<NavAgent>();
    lost.add<Zombie>();
    frames(2);
    EXPECT_TRUE(capture->hasLine("Zombie on \"Lost\": no active object tagged \"Player\""));
    EXPECT_FALSE(lost.get<NavAgent>()->hasPath());
}

class Counter : public test::EngineTest {
protected:
    GameManager& game = engine->createObject("GameManager").add<GameManager>();
    EnemyHandler& counter(int mode, int level) {
        game.currentMode = mode;
        game.SelectedLevel = level;
        auto& o = engine->createObject("EnemyHandler");
        auto& handler = o.add<EnemyHandler>();
        // Targets are listed from level 1: level 2 takes the second entry, 5, while level 7 runs
        // past the three entries.
        handler.enemies = {3, 5, 8};
        handler.total = engine->createObject("total").add<TextWidget>();
        handler.total->text = "/ 0";
        // The mode, level and fields above must be set before this step, the handler's first
        // frame.
        frames(1);
        return handler;
    }
};

TEST_F(Counter, ShowsTheKillTargetOnlyInCampaignModeAndTheFirstLiveCounterRegisters) {
    auto& sniper = counter(1, 2);
    EXPECT_EQ(sniper.totalEnemies, 0);
    EXPECT_EQ(sniper.total->text, "/ 0");
    EXPECT_EQ(EnemyHandler::instance.tryGet(), &sniper);

    auto& campaign = counter(2, 2);
    EXPECT_EQ(campaign.totalEnemies, 5);
    EXPECT_EQ(campaign.total->text, "/ 5");
    EXPECT_EQ(EnemyHandler::instance.tryGet(), &sniper);

    auto& beyond = counter(2, 7);
    EXPECT_EQ(beyond.total->text, "/ 0");
    EXPECT_TRUE(capture->hasLine("EnemyHandler on \"EnemyHandler\": no kill target for level 7"));
}

class ZombieInPlay : public test::PlayTest {};

TEST_F(ZombieInPlay, DieRunsTheLevelCompleteStepAtOnceAndAgainEachTime) {
    play(3);
    auto& zombie = *engine->findBehaviour<ZombieAI>();
    zombie.Die();
    EXPECT_EQ(capture->count("HELLOOO"), 1u);
    EXPECT_EQ(engine->asset<GameData>().LevelCompleted, 4);
    zombie.Die();
    EXPECT_EQ(capture->count("HELLOOO"), 2u);
    // The panel needs game time to appear, while the log line and the new progress are already
    // there when Die returns.
    gameSeconds(4.5);
    EXPECT_TRUE(shown("LevelCompletePannel"));
}

} // namespace
} // namespace sr
