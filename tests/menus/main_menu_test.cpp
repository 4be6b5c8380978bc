#include "level/play_fixture.h"
#include "menus/change_name_handler.h"
#include "menus/main_menu_handler.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/input_field_widget.h"
#include "services/backend/backend_seam.h"
#include "services/sound_manager.h"
#include "state/progress.h"

namespace sr {
namespace {

class MainMenu : public test::PlayTest {
protected:
    MainMenuHandler& menu() { return MainMenuHandler::Instance.get(); }
    const BackendCalls& backend() { return engine->service<BackendCalls>(); }
};

TEST_F(MainMenu, EveryPlayButtonStartsSniperPlayOnTheWeaponScreen) {
    for (const char* operation : {"ModeSelectClick", "SniperPlayClick", "PlayButtonClick"}) {
        SCOPED_TRACE(operation);
        loadNow("MainMenu");
        EXPECT_EQ(game().currentMode, 0);
        callOperation(menu(), operation);
        EXPECT_EQ(game().currentMode, 1);
        frames(1);
        EXPECT_EQ(engine->activeSceneName(), "WeaponSelection");
    }
}

TEST_F(MainMenu, EnteringFromAPausedLevelRunsTheWorldAgainInMode0) {
    play(3);
    engine->clock().setTimeScale(0.0);
    loadNow("MainMenu");
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    EXPECT_EQ(game().currentMode, 0);
}

// A switch with both faces unset only flips its flag: no face, no sound-manager write, no line.
TEST_F(MainMenu, ASwitchWithoutFacesOnlyFlipsItsFlag) {
    menu().MusicButtonEnable.clear();
    menu().MusicButtonDisable.clear();
    menu().MusicEnable();
    EXPECT_FALSE(menu().musicStatus);
    EXPECT_EQ(at("MusicButton").get<ImageWidget>()->overrideSprite, "music_on");
    EXPECT_TRUE(SoundManager::Instance()->MusicEnabled());
    EXPECT_FALSE(capture->hasLineContaining("Music Status"));
}

TEST_F(MainMenu, AnyNameGivenIsWrittenEverywhereAndPushedToTheBackend) {
    for (const std::string name : {"", "Ann", "  spaced  "}) {
        menu().UpdatePlayerName(name);
        EXPECT_EQ(textOf("NameText"), name);
        EXPECT_EQ(engine->asset<GameData>().PlayerName, name);
        EXPECT_TRUE(engine->asset<GameData>().SetPlayerName);
        EXPECT_EQ(engine->prefs().getString("PlayerName", "?"), name);
    }
    EXPECT_EQ(backend().updatePlayerDisplayName, 3);
    EXPECT_EQ(backend().sendGameData, 0);
}

// Typed bytes that are not UTF-8 never reach the record, the widget or the store.
TEST_F(MainMenu, AConfirmedNameIsCleanedToValidText) {
    click("SettingButton");
    click("NameButton");
    at("input").get<InputFieldWidget>()->setText("A\xff" "B");
    ASSERT_TRUE(click("Ok"));
    const std::string cleaned = "A\xEF\xBF\xBD" "B";
    EXPECT_EQ(textOf("NameText"), cleaned);
    EXPECT_EQ(engine->asset<GameData>().PlayerName, cleaned);
    EXPECT_EQ(engine->prefs().getString("PlayerName"), cleaned);
    EXPECT_EQ(backend().updatePlayerDisplayName, 1);
    EXPECT_EQ(backend().sendGameData, 1);
    EXPECT_EQ(engine->prefs().getString("GameData"), gameDataText(engine->asset<GameData>()))
        << "saved on this device with no backend client";
}

// The field once took NUL, control and direction characters, any length and
// names of blanks only, which the server then refused with a log line alone.
// OK now says no to what the server's display-name rule says no to.
TEST_F(MainMenu, OkIsClickableOnlyForANameTheServerTakes) {
    click("SettingButton");
    click("NameButton");
    std::string thirtyTwo;
    for (int i = 0; i < 32; ++i) thirtyTwo += "\xC3\xA9"; // é: 32 code points, 64 bytes
    struct Case {
        std::string typed;
        bool clickable;
    } cases[] = {
        {"Ann", true},         {"  spaced  ", true},   {thirtyTwo, true},     {thirtyTwo + "e", false},
        {"", false},           {" ", false},           {"   ", false},        {"\xE2\x80\x8B", false}, // zero-width space only
        {"A\x01" "B", false},  {std::string("A\0B", 3), false},           {"A\xE2\x80\xAE" "B", false}, // U+202E
        {"A\xff" "B", true}, // cleaned to A, U+FFFD, B
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.typed));
        at("input").get<InputFieldWidget>()->setText(c.typed);
        EXPECT_EQ(at("Ok").get<ButtonWidget>()->clickable, c.clickable);
    }
    // Confirmed by its operation, a refused name changes nothing either.
    at("input").get<InputFieldWidget>()->setText("   ");
    at("NameEntry").require<ChangeNameHandler>().SetNamePannel();
    EXPECT_TRUE(shown("ChangeNamePannel"));
    EXPECT_FALSE(engine->prefs().hasKey("PlayerName"));
    EXPECT_EQ(backend().sendGameData, 0);
}

TEST_F(MainMenu, ClosingTheNamePanelChangesNothing) {
    click("SettingButton");
    click("NameButton");
    at("input").get<InputFieldWidget>()->setText("Bob");
    click("CloseName");
    realSeconds(0.5);
    EXPECT_FALSE(shown("ChangeNamePannel"));
    EXPECT_FALSE(engine->prefs().hasKey("PlayerName"));
    EXPECT_FALSE(engine->prefs().hasKey("setPlayerName"));
    EXPECT_EQ(engine->asset<GameData>().PlayerName, "");
    EXPECT_EQ(backend().sendGameData, 0);
}

} // namespace
} // namespace sr
