#include "scenes/menu_layouts.h"

#include <string>

#include "scenes/canvas_layout.h"

namespace sr {

namespace {

// Shared by every screen: back at the top left, the coins at the top right,
// the rifle arrows at the sides of the 3D display.
constexpr Placement kBack{"BackButton", 40, 30, 240, 100};
constexpr Placement kCoins{"coinText", 1480, 30, 400, 80};
constexpr Placement kArrows[] = {
    {"LeftButton", 80, 440, 180, 200},
    {"RightButton", 1660, 440, 180, 200},
};

// The logo and the play button in the middle, the player's name and coins
// along the top, the small links along the bottom and the extras on the
// right; each panel is a window of its own over the middle.
constexpr Placement kMainMenu[] = {
    {"Logo", 560, 60, 800, 280},
    {"Logo/Title", 560, 60, 800, 280},
    {"NameLabel", 40, 20, 520, 50},
    {"NameText", 40, 70, 520, 70},
    {"CoinsLabel", 1480, 20, 400, 50},
    {"coinText", 1480, 70, 400, 70},
    {"PlayButton", 760, 400, 400, 140},
    {"ShopButton", 760, 570, 400, 110},
    {"ModeButton", 760, 710, 400, 110},
    {"SettingButton", 40, 950, 230, 100},
    {"ShareButton", 290, 950, 230, 100},
    {"moreButton", 540, 950, 230, 100},
    {"rateButton", 790, 950, 230, 100},
    {"privacyButton", 1040, 950, 230, 100},
    {"FreeCoinsButton", 1600, 140, 280, 100},
    {"StoreButton", 1600, 260, 280, 100},
    {"LeaderboardButton", 1600, 380, 280, 100},
    {"TutorialButton", 1600, 500, 280, 100},
    {"WeeklyChallengeButton", 1600, 620, 280, 100},

    {"ModePanel/SniperPlayButton", 760, 380, 400, 120},
    {"ModePanel/ModeSelectButton", 760, 530, 400, 120},
    {"ModePanel/CloseSelectionPanel", 1200, 300, 100, 100},

    {"SettingPanel/SettingWindow/MusicButton", 640, 260, 300, 120},
    {"SettingPanel/SettingWindow/EffectsButton", 980, 260, 300, 120},
    {"SettingPanel/SettingWindow/InfoButton", 640, 410, 300, 110},
    {"SettingPanel/SettingWindow/NameButton", 980, 410, 300, 110},
    {"SettingPanel/SettingWindow/ExitButton", 760, 550, 400, 110},
    {"SettingPanel/SettingWindow/ControlsButton", 760, 690, 400, 110},
    {"SettingPanel/SettingWindow/back", 760, 830, 400, 110},
    {"SettingPanel/SettingWindow/Cross", 1320, 180, 100, 100},

    {"InfoPannel/InfoWindow/fb", 560, 260, 240, 120},
    {"InfoPannel/InfoWindow/twitter", 840, 260, 240, 120},
    {"InfoPannel/InfoWindow/youtube", 1120, 260, 240, 120},
    {"InfoPannel/InfoWindow/PrivacyLink", 760, 430, 400, 110},
    {"InfoPannel/InfoWindow/SettingsLink", 760, 570, 400, 110},
    {"InfoPannel/InfoWindow/back", 760, 750, 400, 110},

    {"Socialmediabutton/FbButton", 40, 300, 260, 100},
    {"Socialmediabutton/TwitterButton", 40, 420, 260, 100},
    {"Socialmediabutton/YouTubeButton", 40, 540, 260, 100},
    {"Socialmediabutton/ShareTextButton", 40, 660, 260, 100},

    // The typed text and its placeholder lie over the field.
    {"ChangeNamePannel/ChangeNameWindow/input", 560, 380, 800, 110},
    {"ChangeNamePannel/ChangeNameWindow/InputText", 580, 380, 760, 110},
    {"ChangeNamePannel/ChangeNameWindow/Placeholder", 580, 380, 760, 110},
    {"ChangeNamePannel/ChangeNameWindow/Ok", 760, 540, 400, 110},
    {"ChangeNamePannel/ChangeNameWindow/CloseName", 1380, 260, 100, 100},

    {"exitDialog/ExitQuestion", 560, 380, 800, 100},
    {"exitDialog/Yes", 560, 540, 380, 110},
    {"exitDialog/No", 980, 540, 380, 110},

    {"LeaderBoardBg/LeaderBoardPannel/Top100", 480, 40, 300, 90},
    {"LeaderBoardBg/LeaderBoardPannel/AroundMe", 810, 40, 300, 90},
    {"LeaderBoardBg/LeaderBoardPannel/ThisWeek", 1140, 40, 300, 90},

    {"TutorialPannel/CloseTutorial", 1380, 200, 100, 100},
    {"StorePannel/CloseStore", 1380, 200, 100, 100},
};

// The rifle turns in the middle; the quick-play row sits above it and the
// choice below it.
constexpr Placement kWeapon[] = {
    kBack,
    {"displayCoins", 1480, 30, 400, 80},
    kArrows[0],
    kArrows[1],
    {"rifleName", 560, 700, 800, 90},
    {"riflePrice", 560, 790, 800, 80},
    {"select", 760, 900, 400, 120},
    {"unlock", 660, 900, 600, 120},
    {"NextButton", 1640, 950, 240, 100},
    {"noCoins/NoCoinsText", 560, 400, 800, 100},
    {"noCoins/Ok", 760, 540, 400, 110},
};
constexpr float kQuickPlayLeft = 435, kQuickPlayTop = 160, kQuickPlayStep = 210;

// Ten level buttons in two rows of five, each number on its button.
constexpr float kLevelLeft = 230, kLevelTop = 280, kLevelSize = 260, kLevelStep = 300;
constexpr int kLevelColumns = 5;
constexpr Placement kLevelSelection[] = {
    kBack,
    kCoins,
    {"LevelSelectionTitle", 560, 60, 800, 120},
    {"loadingPanel/LoadingText", 560, 480, 800, 120},
};

constexpr Placement kLoading[] = {
    {"LoadingBar", 360, 760, 1200, 60},
    {"LoadingProgress", 760, 840, 400, 80},
};

constexpr Placement kShop[] = {
    kBack,
    kCoins,
    kArrows[0],
    kArrows[1],
    {"ShopTitle", 560, 40, 800, 120},
    {"rifleName", 560, 760, 800, 90},
    {"riflePrice", 560, 860, 800, 80},
};

} // namespace

void layOutMainMenuCanvas(SceneObject& canvas) { place(canvas, kMainMenu); }

void layOutWeaponCanvas(SceneObject& canvas) {
    place(canvas, kWeapon);
    for (int n = 0;; ++n) {
        const std::string path = "QuickPlay/WeaponLevel" + std::to_string(n + 1);
        if (!place(canvas, {path, kQuickPlayLeft + static_cast<float>(n) * kQuickPlayStep, kQuickPlayTop, 190, 90}))
            break;
    }
}

void layOutLevelSelectionCanvas(SceneObject& canvas) {
    place(canvas, kLevelSelection);
    for (int n = 0;; ++n) {
        const std::string button = "Level" + std::to_string(n + 1);
        const float x = kLevelLeft + static_cast<float>(n % kLevelColumns) * kLevelStep;
        const float y = kLevelTop + static_cast<float>(n / kLevelColumns) * kLevelStep;
        if (!place(canvas, {button, x, y, kLevelSize, kLevelSize})) break;
        const std::string number = button + "/Number";
        place(canvas, {number, x, y, kLevelSize, kLevelSize});
    }
}

void layOutLoadingCanvas(SceneObject& canvas) { place(canvas, kLoading); }

void layOutShopCanvas(SceneObject& canvas) { place(canvas, kShop); }

} // namespace sr
