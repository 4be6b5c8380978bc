/*
 * Builds the main menu as one tree of objects under a canvas and connects its buttons to handlers
 * by the name of an operation. Each panel has its own builder, which creates the controls and
 * stores the panel in the menu handler for others to use. The builders depend on each other
 * through that handler: the logo must exist before the panels, and the settings and info panels
 * before the exit dialog. Links between panels that need both sides are made at the end, followed
 * by the layout.
 */
#include "scenes/main_menu_scene.h"

#include "menus/change_name_handler.h"
#include "menus/exit_panel.h"
#include "menus/info_pannel_handler.h"
#include "menus/main_menu_handler.h"
#include "menus/setting_pannel_handler.h"
#include "menus/share.h"
#include "menus/update_coins.h"
#include "menus/weekly_challenge_menu.h"
#include "platform/app/app.h"
#include "platform/core/engine.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/input_field_widget.h"
#include "scenes/leaderboard_panel.h"
#include "scenes/menu_data.h"
#include "scenes/menu_layouts.h"
#include "scenes/widgets.h"
#include "state/game_data.h"

namespace sr {

namespace {

// A switch: a button with a face that shows on or off.
ButtonWidget& addSwitch(Scene& scene, const std::string& name, SceneObject& parent, MainMenuHandler& menu,
                        const std::string& operation) {
    // The operation is passed on as text, so it has to match a name the menu handler answers to;
    // the same holds for every addButton call below.
    auto& button = addButton(scene, name, parent, menu, operation);
    button.object().add<ImageWidget>();
    return button;
}

void buildModePanel(Scene& scene, SceneObject& canvas, MainMenuHandler& menu) {
    auto& panel = overlayPanel(scene, "ModePanel", canvas);
    addButton(scene, "SniperPlayButton", panel, menu, "SniperPlayClick");
    addButton(scene, "ModeSelectButton", panel, menu, "ModeSelectClick");
    addButton(scene, "CloseSelectionPanel", panel, menu, "CloseSelectionPanelBtn");
    // Opening needs no handler method: one click shows the panel and hides the logo through two
    // bindings. The logo must therefore exist already.
    auto& open = addControl(scene, "ModeButton", canvas);
    bindShow(open, panel);
    bindShow(open, menu.Logo->object(), false);
    menu.ModePanel = panel;
}

// Needs the name handler, so buildNamePanel has to run first. The links to the info and name
// panels are not set here, because the info panel is built later; buildMainMenuScene fills them
// in.
void buildSettingPanel(Scene& scene, SceneObject& canvas, MainMenuHandler& menu, ChangeNameHandler& names) {
    auto& panel = overlayPanel(scene, "SettingPanel", canvas);
    auto& window = scene.create("SettingWindow", &panel);
    menu.MusicButton = addSwitch(scene, "MusicButton", window, menu, "MusicEnable");
    menu.EffectsButton = addSwitch(scene, "EffectsButton", window, menu, "EffectsEnable");
    // Names of the faces for the two states of each switch.
    menu.MusicButtonEnable = "music_on";
    menu.MusicButtonDisable = "music_off";
    menu.EffectButtonEnable = "effects_on";
    menu.EffectButtonDisable = "effects_off";
    auto& info = addButton(scene, "InfoButton", window, menu, "InfoButtonClick");
    auto& name = addButton(scene, "NameButton", window, menu, "ChangeNameButtonClick");
    // A second listener on the same click: the menu's own operation is already attached by
    // addButton, and this one calls the name handler.
    name.onClick.add(names, "OpenNamePannel");
    addButton(scene, "ExitButton", window, menu, "ExitGame");
    auto& controls = addControl(scene, "ControlsButton", window);
    // The link component lives on the button's own object, so it needs no handler elsewhere.
    controls.onClick.add(controls.object().add<SettingsScreenLink>(), "Open");
    addButton(scene, "Cross", window, menu, "Cross");

    auto& handler = panel.add<SettingPannelHandler>();
    // The handler gets the same objects the menu handler holds, so both act on one set of buttons.
    handler.music = menu.MusicButton->object();
    handler.sound = menu.EffectsButton->object();
    handler.info = info.object();
    handler.back = addButton(scene, "back", window, handler, "OnSettingPannelClose").object();
    handler.Logo = menu.Logo;
    handler.SettingPanel = panel;
    menu.SettingPanel = panel;
}

// The link buttons call the menu handler, while back calls the handler on this panel. As with the
// settings panel, the links to its sibling panels are set later in buildMainMenuScene.
void buildInfoPanel(Scene& scene, SceneObject& canvas, MainMenuHandler& menu) {
    auto& panel = overlayPanel(scene, "InfoPannel", canvas);
    auto& window = scene.create("InfoWindow", &panel);
    auto& handler = panel.add<InfoPannelHandler>();
    handler.fb = addButton(scene, "fb", window, menu, "Fb").object();
    handler.twitter = addButton(scene, "twitter", window, menu, "Twitter").object();
    handler.youtube = addButton(scene, "youtube", window, menu, "YouTube").object();
    addButton(scene, "PrivacyLink", window, menu, "Privacy");
    addButton(scene, "SettingsLink", window, menu, "SettingsButtonClick");
    handler.back = addButton(scene, "back", window, handler, "OnInfoPannelClose").object();
    handler.Logo = menu.Logo;
    handler.InfoPannel = panel;
    menu.InfoPannel = panel;
}

// Offers the same three link operations as the info panel, so a change to one of them in the menu
// handler affects both places. Sharing goes to a component of its own, with its text taken from
// the menu data.
void buildSocialButtons(Scene& scene, SceneObject& canvas, MainMenuHandler& menu, const MenuData& data) {
    auto& group = hiddenPanel(scene, "Socialmediabutton", canvas);
    addButton(scene, "FbButton", group, menu, "Fb");
    addButton(scene, "TwitterButton", group, menu, "Twitter");
    addButton(scene, "YouTubeButton", group, menu, "YouTube");
    auto& share = group.add<Share>();
    share._body = data.shareBody;
    addButton(scene, "ShareTextButton", group, share, "ShareSimpleText");
    menu.Socialmediabutton = group;
}

// Returns the handler because the settings panel's name button needs it, and because its panel is
// later linked to the settings and info handlers.
ChangeNameHandler& buildNamePanel(Scene& scene, SceneObject& canvas, MainMenuHandler& menu) {
    // The handler sits outside the hidden panel, so it listens from the menu's first frame.
    auto& names = scene.create("NameEntry", &canvas).add<ChangeNameHandler>();
    auto& panel = overlayPanel(scene, "ChangeNamePannel", canvas);
    auto& window = scene.create("ChangeNameWindow", &panel);
    auto& field = scene.create("input", &window).add<InputFieldWidget>();
    // The typed text and the placeholder are separate texts; the field and the handler share the
    // first one.
    names.InputText = addText(scene, "InputText", window);
    field.textComponent = names.InputText;
    field.placeholder = addText(scene, "Placeholder", window, "Enter your name").object();
    names.input = field;
    names.Ok = addButton(scene, "Ok", window, names, "SetNamePannel");
    names.Ok->clickable = false; // nothing typed yet
    addButton(scene, "CloseName", window, names, "CloseNamePannel");
    names.ChangeNamePannel = panel;
    names.logo = menu.Logo->object();
    return names;
}

// The handler sits on an object beside the dialog, not inside it, so hiding the dialog does not
// hide the handler. It takes the info and settings panels from the menu handler as they are at
// this moment, so both must have been built.
void buildExitDialog(Scene& scene, SceneObject& canvas, MainMenuHandler& menu) {
    auto& exit = scene.create("ExitPanel", &canvas).add<ExitPanel>();
    auto& dialog = overlayPanel(scene, "exitDialog", canvas);
    addText(scene, "ExitQuestion", dialog, "Leave the game?");
    addButton(scene, "Yes", dialog, exit, "Yes");
    addButton(scene, "No", dialog, exit, "No");
    exit.exitDialog = dialog;
    exit.logo = menu.Logo->object();
    exit.infoPanel = menu.InfoPannel;
    exit.settingPanel = menu.SettingPanel;
}

void buildSidePanels(Scene& scene, SceneObject& canvas, MainMenuHandler& menu) {
    auto& board = overlayPanel(scene, "LeaderBoardBg", canvas);
    // The inner panel is a child of the overlay, and buildLeaderboardPanel receives both.
    menu.LeaderBoardPannel = scene.create("LeaderBoardPannel", &board);
    menu.LeaderboardButton = addButton(scene, "LeaderboardButton", canvas, menu, "LeaderBoardButtonClick");
    menu.LeaderboardButton->clickable = false; // until the leaderboard has arrived
    buildLeaderboardPanel(scene, board, *menu.LeaderBoardPannel, menu);

    // The tutorial and the store open through the menu handler but close through a plain binding
    // that just hides the panel, so closing runs no handler code.
    menu.TutorialPannel = overlayPanel(scene, "TutorialPannel", canvas);
    bindShow(addControl(scene, "CloseTutorial", *menu.TutorialPannel), *menu.TutorialPannel, false);
    addButton(scene, "TutorialButton", canvas, menu, "TutorialButtonClick");
    menu.StorePannel = overlayPanel(scene, "StorePannel", canvas);
    bindShow(addControl(scene, "CloseStore", *menu.StorePannel), *menu.StorePannel, false);
    addButton(scene, "StoreButton", canvas, menu, "StoreButtonClick");
}

} // namespace

// Creates the canvas, handler and logo first, since the panel builders read them, then the front
// page, the panels and finally the links between panels.
void buildMainMenuScene(Scene& scene) {
    const auto data = loadMenuData(scene.engine().log());
    auto& canvas = scene.create("MainMenuCanvas");
    auto& menu = canvas.add<MainMenuHandler>();
    menu.Gdata = scene.engine().asset<GameData>();
    menu.RateUsAndriod = data.rateUs;
    menu.MoreAppAndriod = data.moreGames;
    // Filled by position, so the order of the four links matters.
    menu.links = {data.fb, data.twitter, data.youtube, data.privacy};

    menu.Logo = scene.create("Logo", &canvas).add<ImageWidget>();
    menu.Logo->sprite = "logo";
    addText(scene, "Title", menu.Logo->object(), "SNIPER RESCUE").scale = 2.2f;
    addText(scene, "NameLabel", canvas, "Player");
    addText(scene, "CoinsLabel", canvas, "Coins");
    menu.NameText = addText(scene, "NameText", canvas, "Sniper");
    menu.coinText = addText(scene, "coinText", canvas);
    // The component that updates the coins sits on the label's own object and is also given that
    // label to write to.
    menu.coinText->object().add<UpdateCoins>().coinText = menu.coinText;

    menu.PlayButton = addButton(scene, "PlayButton", canvas, menu, "PlayButtonClick").object();
    menu.SettingButton = addButton(scene, "SettingButton", canvas, menu, "SettingBtn").object();
    addButton(scene, "ShareButton", canvas, menu, "ShareButtonClick");
    menu.moreButton = addButton(scene, "moreButton", canvas, menu, "MoreGamesButtonClick").object();
    menu.rateButton = addButton(scene, "rateButton", canvas, menu, "RateUsButtonClick").object();
    menu.privacyButton = addButton(scene, "privacyButton", canvas, menu, "Privacy").object();
    addButton(scene, "ShopButton", canvas, menu, "Shop");
    addButton(scene, "FreeCoinsButton", canvas, menu, "GetFreeCoins");
    auto& challenge = scene.create("WeeklyChallenge", &canvas).add<WeeklyChallengeMenu>();
    addButton(scene, "WeeklyChallengeButton", canvas, challenge, "PlayWeeklyChallenge");

    // The order of these calls is fixed by what they read: the settings panel takes the name
    // handler, and the exit dialog takes the settings and info panels.
    buildModePanel(scene, canvas, menu);
    auto& names = buildNamePanel(scene, canvas, menu);
    buildSettingPanel(scene, canvas, menu, names);
    buildInfoPanel(scene, canvas, menu);
    buildSocialButtons(scene, canvas, menu, data);
    buildSidePanels(scene, canvas, menu);
    buildExitDialog(scene, canvas, menu);

    // The settings and info panels refer to each other, so neither builder could set both links;
    // they are joined here once both exist.
    auto& settings = menu.SettingPanel->require<SettingPannelHandler>();
    settings.InfoPannel = menu.InfoPannel;
    settings.ChangeNamePannel = names.ChangeNamePannel;
    auto& info = menu.InfoPannel->require<InfoPannelHandler>();
    info.SettingPanel = menu.SettingPanel;
    info.ChangeNamePannel = names.ChangeNamePannel;
    // Comes last, so every object created above is already under the canvas when it is laid out.
    layOutMainMenuCanvas(canvas);
}

} // namespace sr
