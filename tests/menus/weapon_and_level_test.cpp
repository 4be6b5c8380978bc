/*
 * Walks the weapon shop, the level selection and the loading screen, then starts play scenes to
 * see which rifle they put in hand. Most cases write the game record or the preferences first and
 * load the scene afterwards, so what is checked is how a freshly loaded scene reads that state.
 * The table cases work the other way round: they load a scene, shorten one of its lists and then
 * press. Their faults must come back as error lines in the captured log, not as crashes.
 */
#include "level/play_fixture.h"
#include "menus/level_selection_handler.h"
#include "menus/loading_script_handler.h"
#include "menus/weapon_selection_handler.h"
#include "platform/fpkit/weapon_rack.h"
#include "platform/present/components.h"
#include "scenes/menu_screens.h"

namespace sr {
namespace {

class Screens : public test::PlayTest {
protected:
    // Matches part of a message at Error level only, so the same words logged as a warning do not
    // count.
    bool errorContains(const std::string& text) {
        for (const auto& entry : capture->entries())
            if (entry.level == LogLevel::Error && entry.message.find(text) != std::string::npos) return true;
        return false;
    }
    // Looks the handler up on each call because the cases load the scene again. It dereferences
    // the result unchecked, so call it only while the weapon screen is the active scene.
    WeaponSelectionHandler& shop() { return *engine->findBehaviour<WeaponSelectionHandler>(); }
};

// Tables shorter than the rifles or levels they serve are scene errors named
// with their object, never reads past their end.
TEST_F(Screens, ShortTablesAreReportedWithTheirObject) {
    struct Case {
        const char* name;
        // Runs after the weapon scene has loaded, so the lambda must find its handler when it is
        // called and not when the table is built.
        std::function<void()> breakAndPress;
        const char* reported;
    };
    const std::vector<Case> cases = {
        {"fewer prices", [this] { shop().coins.resize(1); click("RightButton"); click("unlock"); },
         "WeaponSelectionHandler on \"DisplayRifle\": coins has no entry 1 (1 entries)"},
        {"fewer locks", [this] { shop().LockObjs.resize(1); click("RightButton"); },
         "LockObjs has no entry 1 (1 entries)"},
        {"no rifles", [this] { shop().weaponsList.clear(); click("LeftButton"); },
         "weaponsList has no entry 0 (0 entries)"},
        {"fewer level buttons",
         [this] {
             // With ten levels completed the handler wants more buttons than the four left in the
             // list, so index 4 is the first one missing.
             engine->asset<GameData>().LevelCompleted = 10;
             loadNow("LevelSelection");
             auto& levels = *engine->findBehaviour<LevelSelectionHandler>();
             levels.LevelObjs.resize(4);
             // The method is called directly here and not through a click, so it runs under
             // guarded; the failure is then expected as an error line naming the handler and its
             // object.
             engine->guarded(levels, "UnlockLevels", [&] { levels.UnlockLevels(); });
         },
         "LevelSelectionHandler on \"LevelSelectionCanvas\": LevelObjs has no entry 4 (4 entries)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadNow("WeaponSelection");
        // Drops what loading the scene logged, so a match can only come from the case's own steps.
        capture->clear();
        c.breakAndPress();
        EXPECT_TRUE(errorContains(c.reported));
        // The press that failed must not have left a purchase behind in the preferences.
        EXPECT_EQ(engine->prefs().getInt("ArctSniper"), 0);
    }
}

TEST_F(Screens, TheProgressRecordOpensLevels) {
    struct Case {
        int levelCompleted;
        int unlocked;
        int open;
    };
    // The handler's count and the buttons that open differ at the low end: with 0 levels completed
    // LvlUnlocked is 0, yet level 1 is open. At the high end both stop at the ten levels there
    // are, so 12 completed gives 10 and 10.
    for (const auto [levelCompleted, unlocked, open] :
         {Case{0, 0, 1}, Case{1, 1, 1}, Case{3, 3, 3}, Case{10, 10, 10}, Case{12, 10, 10}}) {
        SCOPED_TRACE(levelCompleted);
        engine->asset<GameData>().LevelCompleted = levelCompleted;
        loadNow("LevelSelection");
        EXPECT_EQ(engine->findBehaviour<LevelSelectionHandler>()->LvlUnlocked, unlocked);
        for (int level = 1; level <= 10; ++level) {
            const std::string button = "Level" + std::to_string(level);
            EXPECT_EQ(at(button).get<ButtonWidget>()->clickable, level <= open) << button;
            if (level > 1) {
                EXPECT_EQ(shown(button + "/Lock"), level > open) << button;
            }
        }
    }
}

TEST_F(Screens, ALevelButtonRecordsItsLevelBeforeThePlaySceneLoads) {
    engine->asset<GameData>().LevelCompleted = 10;
    loadNow("LevelSelection");
    ASSERT_TRUE(click("Level7"));
    // Read straight after the click, before another frame runs: the level is already recorded
    // while the old scene is still active.
    EXPECT_EQ(game().SelectedLevel, 7);
    EXPECT_TRUE(shown("loadingPanel"));
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), "LevelSelection");
}

// The platform's progress climbs in steps of 0.225 up to 0.9.
TEST_F(Screens, LoadingTextsKeepSevenDigits) {
    // Summed in float like the steps themselves, because the rounding carried through the sum and
    // the division is what shows as 74.99999% and not 75%.
    const float thirdStep = 0.225f + 0.225f + 0.225f;
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0%"}, {0.5f, "50%"}, {0.1f / 0.9f, "11.11111%"}, {thirdStep / 0.9f, "74.99999%"}, {1.0f, "100%"}};
    for (const auto& [share, text] : cases) EXPECT_EQ(loadingPercent(share), text) << share;
}

// The loading screen finds the play scene by name when it is built, whatever the build order.
TEST(LoadingScreen, LoadsThePlaySceneWhereverTheBuildPutsIt) {
    Engine engine;
    int played = 0;
    engine.scenes().add("Loading", buildLoadingScene);
    // Sits between the two scenes in build order, so a loader that simply took the next scene
    // would end up here and fail the test.
    engine.scenes().add("Elsewhere", [](Scene&) {});
    engine.scenes().add("PlayScene", [&](Scene&) { ++played; });
    engine.loadScene("Loading");
    // The limit of ten steps turns a loader that never arrives into a failed check and not an
    // endless loop.
    for (int n = 0; n < 10 && engine.activeSceneName() != "PlayScene"; ++n) engine.step();
    EXPECT_EQ(engine.activeSceneName(), "PlayScene");
    EXPECT_EQ(played, 1);
}

// The kit's player starts on position 1 in sniper play, else on the stored
// choice; a rifle not owned falls back to the kit's spare one.
TEST_F(Screens, TheRackStartsWhereTheChoiceSays) {
    struct Case {
        const char* name;
        int mode;
        bool sniperOwned;
        int weaponSelected;
        int inHand;
    };
    // In sniper play the stored choice 3 is ignored and position 1 is in hand. Without the sniper
    // the same mode gives position 0.
    for (const auto& c : {Case{"sniper play", 1, true, 3, 1}, Case{"menus mode, choice 0", 0, true, 0, 0},
                          Case{"sniper not owned", 1, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        engine->prefs().setInt("sniper", c.sniperOwned ? 1 : 0);
        engine->prefs().setInt("WeaponSelected", c.weaponSelected);
        play(1, c.mode);
        frames(1);
        EXPECT_EQ(engine->findBehaviour<WeaponRack>()->currentIndex(), c.inHand);
    }
}

TEST_F(Screens, TheChosenRifleDressesTheSniper) {
    engine->prefs().setInt("sniper", 1);
    // Choice 7 is expected to look the same as choice 0.
    const std::vector<std::pair<int, std::string>> cases = {{0, "rifle_sniper"},     {1, "rifle_arctic"},
                                                            {2, "rifle_armorlite"},  {4, "rifle_timberware"},
                                                            {7, "rifle_sniper"}};
    for (const auto& [chosen, texture] : cases) {
        engine->prefs().setInt("WeaponSelected", chosen);
        play(1);
        frames(1);
        EXPECT_EQ(at("Sniper").get<Mesh>()->texture, texture) << chosen;
    }
}

} // namespace
} // namespace sr
