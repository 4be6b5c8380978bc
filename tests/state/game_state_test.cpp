/*
 * Runs the installed game from its first scene and checks which state outlives scene loads. The
 * game manager and objects kept by name must survive a reload while later copies remove
 * themselves, and a new engine must start without names from the last run. It also checks the
 * limits on the selected level and the starting values of the game data.
 */
#include "engine_fixture.h"
#include "scenes/game.h"
#include "state/do_not_destroy_on_load_per_name.h"
#include "state/game_manager.h"

namespace sr {
namespace {

class GameState : public test::EngineTest {
protected:
    void SetUp() override { installGame(*engine); }
    void boot() {
        engine->loadScene(0);
        // The first scene moves on to the main menu by itself; ten frames bound the wait, and the
        // check below reports a boot that never got there.
        for (int i = 0; i < 10 && engine->activeSceneName() != "MainMenu"; ++i) frames(1);
        ASSERT_EQ(engine->activeSceneName(), "MainMenu");
    }
};

TEST_F(GameState, ReenteringTheFirstSceneKeepsTheGameState) {
    boot();
    auto* first = GameManager::Instance.tryGet();
    ASSERT_NE(first, nullptr);
    first->currentMode = 1;
    first->SelectedLevel = 7;
    first->GData->TotalScores = 40;
    engine->loadScene(0);
    frames(3);
    EXPECT_EQ(engine->activeSceneName(), "MainMenu");
    // The same pointer, not merely equal values: the reloaded scene's own manager has to give way
    // to the first.
    EXPECT_EQ(GameManager::Instance.tryGet(), first);
    EXPECT_EQ(first->currentMode, 0); // the main menu starts every visit in mode 0
    EXPECT_EQ(first->SelectedLevel, 7);
    EXPECT_EQ(first->GData->TotalScores, 40);
    int managers = 0;
    for (const auto& o : engine->objects())
        if (!o->isDestroyed() && o->get<GameManager>()) ++managers;
    EXPECT_EQ(managers, 1);
}

TEST_F(GameState, TheSelectedLevelTakesOnlyTheTenLevelsByName) {
    boot();
    auto& game = *GameManager::Instance;
    Inspector in;
    game.inspect(in);
    const Field* field = in.findField("SelectedLevel");
    ASSERT_NE(field, nullptr);
    for (const char* refused : {"0", "11", "-1", "2147483647", "x"}) {
        // A refused text must also leave the value alone, so the level is still 1 after each
        // attempt.
        EXPECT_FALSE(parseField(field->slot, refused)) << refused;
        EXPECT_EQ(game.SelectedLevel, 1) << refused;
    }
    EXPECT_TRUE(parseField(field->slot, "10"));
    EXPECT_EQ(formatField(field->slot), "10");
}

TEST_F(GameState, DataAssetsStartFromTheirAuthoredValues) {
    auto& data = engine->asset<GameData>();
    EXPECT_EQ(data.LevelCompleted, 1);
    EXPECT_EQ(data.TotalScores, 0);
    EXPECT_FALSE(data.SetPlayerName);
}

TEST_F(GameState, SameNamedKeepersOfOneLoadBothSurviveAndALaterCopyGoes) {
    // Two objects share a name within one load, so the name alone cannot mark the second as a
    // duplicate; only copies from a later load go.
    engine->scenes().add("Keepers", [](Scene& s) {
        s.create("Music").add<DoNotDestroyOnLoad_perName>();
        s.create("Music").add<DoNotDestroyOnLoad_perName>();
    });
    auto count = [&] {
        int n = 0;
        for (const auto& o : engine->objects())
            if (!o->isDestroyed() && o->name() == "Music") ++n;
        return n;
    };
    loadNow("Keepers");
    EXPECT_EQ(count(), 2);
    loadNow("Keepers");
    frames(1);
    EXPECT_EQ(count(), 2); // the two kept copies; both new ones removed themselves
    // The list has one entry per kept object, so the name appears twice, and the removed copies
    // added none.
    EXPECT_EQ(DoNotDestroyOnLoad_perName::list, (std::vector<std::string>{"Music", "Music"}));
}

TEST_F(GameState, ANewRunStartsWithAnEmptyKeptNameList) {
    // The list is static and outlives an engine, so a leftover name would make a new run discard
    // its first keeper as a copy.
    DoNotDestroyOnLoad_perName::list = {"Music"};
    engine = makeEngine();
    EXPECT_TRUE(DoNotDestroyOnLoad_perName::list.empty());
}

} // namespace
} // namespace sr
