/*
 * Answers the menu's buttons, largely by switching panels through their active flags. Starting
 * play goes through GameManager, the sound switches through SoundManager and the links through the
 * UrlOpener service. The two switch flags are read from SoundManager before the first frame and
 * toggled from then on, so the buttons start from its state. Other screens reach the controller
 * through Instance, as the name panel does when it hands over a confirmed name.
 */
#include "menus/main_menu_handler.h"

#include "menus/info_pannel_handler.h"
#include "menus/menu_parts.h"
#include "menus/setting_pannel_handler.h"
#include "platform/app/url_opener.h"
#include "platform/core/engine.h"
#include "services/ads_manager.h"
#include "services/audio_clips_source.h"
#include "services/backend/backend_seam.h"
#include "services/sound_calls.h"
#include "services/sound_manager.h"
#include "state/coins.h"
#include "state/game_manager.h"
#include "state/pref_keys.h"
#include "state/scene_names.h"

namespace sr {

Ref<MainMenuHandler> MainMenuHandler::Instance;

void MainMenuHandler::onCreated() {
    // Only an unset Instance is filled, so a second controller does not displace one still
    // registered. A new visit can register only once the earlier reference tests as unset.
    if (!Instance) Instance = *this;
}

void MainMenuHandler::onBeforeFirstFrame() {
    GameManager::Instance->currentMode = 0;
    // Clears any time scale left by the previous scene; at 0, tweens on the scaled clock would
    // stand still here.
    engine().clock().setTimeScale(1.0);
    playMusic(&AudioClipsSource::MainMenuClip);
    auto* sound = SoundManager::Instance();
    // Without a sound manager both flags keep their values and the buttons keep their authored
    // sprites.
    if (!sound) return;
    musicStatus = sound->MusicEnabled();
    showSwitch(*MusicButton, musicStatus, MusicButtonEnable, MusicButtonDisable);
    effectStatus = sound->EffectsEnabled();
    showSwitch(*EffectsButton, effectStatus, EffectButtonEnable, EffectButtonDisable);
}

// Logo refers to an image component, while the active flag belongs to the object that carries it.
SceneObject& MainMenuHandler::logo() const { return Logo->object(); }

// The one path behind the three play buttons. It replaces the mode 0 set on entering the menu with
// 1 before the weapon screen is requested.
void MainMenuHandler::startPlay() {
    GameManager::Instance->currentMode = 1;
    GameManager::Instance->ChangeScene(scenes::WeaponSelection);
    playClick();
}

void MainMenuHandler::ModeSelectClick() { startPlay(); }
void MainMenuHandler::SniperPlayClick() { startPlay(); }
void MainMenuHandler::PlayButtonClick() { startPlay(); }

void MainMenuHandler::CloseSelectionPanelBtn() {
    logo().setActive(true);
    ModePanel->setActive(false);
}

// Changes active flags only; SettingBtn goes further and also restores the window's scale and runs
// the panel's open step.
void MainMenuHandler::SettingsButtonClick() {
    playClick();
    SettingPanel->setActive(true);
    Socialmediabutton->setActive(false);
    InfoPannel->setActive(false);
    logo().setActive(false);
}

void MainMenuHandler::SettingBtn() {
    playClick();
    Socialmediabutton->setActive(false);
    InfoPannel->setActive(false);
    logo().setActive(false);
    // Kept as the last step, so the social and info panels and the logo are already hidden when
    // the settings panel's open step runs.
    OnGameSettingPannelShow();
}

void MainMenuHandler::OnGameSettingPannelShow() {
    SettingPanel->setActive(true);
    // Activating a panel does not change its window's scale, so a window left shrunk would stay
    // shrunk without this.
    firstChild(*SettingPanel, "SettingPanel").setLocalScale(glm::vec3(1.0f));
    SettingPanel->require<SettingPannelHandler>().OnSettingPannelOpen();
}

// One close for the settings, info and social panels: it hides all three whichever was open, so it
// needs no record of the current one.
void MainMenuHandler::Cross() {
    logo().setActive(true);
    SettingPanel->setActive(false);
    InfoPannel->setActive(false);
    Socialmediabutton->setActive(false);
}

void MainMenuHandler::ShareButtonClick() {
    playClick();
    Socialmediabutton->setActive(true);
    SettingButton->setActive(false);
    InfoPannel->setActive(false);
}

void MainMenuHandler::InfoButtonClick() {
    playClick();
    InfoPannel->setActive(true);
    SettingPanel->setActive(false);
    Socialmediabutton->setActive(false);
    // Restores full size for the same reason as in the settings panel, before the open step runs.
    firstChild(*InfoPannel, "InfoPannel").setLocalScale(glm::vec3(1.0f));
    InfoPannel->require<InfoPannelHandler>().OnInfoPannelOpen();
}

void MainMenuHandler::TutorialButtonClick() { TutorialPannel->setActive(true); }

void MainMenuHandler::StoreButtonClick() { StorePannel->setActive(true); }

void MainMenuHandler::LeaderBoardButtonClick() {
    // The parent is what gets switched on, not the panel itself. A panel without a parent raises a
    // named error instead of a null dereference.
    SceneObject* parent = LeaderBoardPannel->parent();
    if (!parent) throw MissingReference("parent of LeaderBoardPannel");
    parent->setActive(true);
}

void MainMenuHandler::OnLeaderboardReadyToShow() { LeaderboardButton->clickable = true; }

void MainMenuHandler::ChangeNameButtonClick() { playClick(); }

// Expects a name already cleaned and accepted, as ChangeNameHandler passes it; nothing is checked
// here.
void MainMenuHandler::UpdatePlayerName(const std::string& playerName) {
    NameText->text = playerName;
    Gdata->PlayerName = playerName;
    Gdata->SetPlayerName = true;
    engine().prefs().setString(prefkeys::PlayerName, playerName);
    // The call takes no name, so it stays last, after the label, the game data and the preferences
    // all hold the new one.
    updatePlayerDisplayNameOnBackend();
}

void MainMenuHandler::openUrl(const std::string& url) { engine().service<UrlOpener>().open(url); }

void MainMenuHandler::MoreGamesButtonClick() {
    playClick();
    openUrl(MoreAppAndriod);
}

void MainMenuHandler::RateUsButtonClick() { openUrl(RateUsAndriod); }
void MainMenuHandler::Fb() { openUrl(links.Fb); }
void MainMenuHandler::Twitter() { openUrl(links.Twitter); }
void MainMenuHandler::YouTube() { openUrl(links.YouTube); }
void MainMenuHandler::Privacy() { openUrl(links.Privacy); }

// From true, a press makes musicStatus false, shows that on the button and then passes false to
// the manager. MusicEnabled without an argument reads the setting; with one it writes it.
void MainMenuHandler::MusicEnable() {
    musicStatus = !musicStatus;
    // A false result ends the press here, before the manager is told and the log line written.
    if (!flipSwitch(*MusicButton, musicStatus, MusicButtonEnable, MusicButtonDisable)) return;
    if (auto* sound = SoundManager::Instance()) sound->MusicEnabled(musicStatus);
    engine().log().info(std::string("Music Status") + (musicStatus ? "True" : "False"));
}

// The same steps as MusicEnable on a separate flag and button, so effects and music switch
// independently.
void MainMenuHandler::EffectsEnable() {
    effectStatus = !effectStatus;
    if (!flipSwitch(*EffectsButton, effectStatus, EffectButtonEnable, EffectButtonDisable)) return;
    if (auto* sound = SoundManager::Instance()) sound->EffectsEnabled(effectStatus);
    engine().log().info(std::string("Effects Status") + (effectStatus ? "True" : "False"));
}

void MainMenuHandler::Shop() {
    playClick();
    // Goes straight to the engine rather than through GameManager::ChangeScene, and leaves
    // currentMode as it is.
    engine().loadScene(scenes::Shop);
}

// The 200 coins come whatever the advert did: none ready, skipped or watched.
void MainMenuHandler::GetFreeCoins() {
    // tryGet allows for a menu without an ads manager: the advert is then skipped and the next
    // statement still runs.
    if (auto* ads = AdsManager::instance.tryGet()) ads->ShowRewardedAd();
    coins::add(engine().prefs(), kFreeCoins);
}

void MainMenuHandler::ExitGame() { engine().quit(); }

// Fields and operations are published under string names, so a changed string breaks whatever
// looks the old one up, even though the code still compiles.
void MainMenuHandler::inspect(Inspector& in) {
    in.field("RateUsAndriod", RateUsAndriod);
    in.field("RateUsiOS", RateUsiOS);
    in.field("MoreAppAndriod", MoreAppAndriod);
    in.field("MoreAppiOS", MoreAppiOS);
    in.field("_onetimeClickSettingButton", _onetimeClickSettingButton);
    in.field("_onetimeClickSocialMedia", _onetimeClickSocialMedia);
    in.field("SettingButton", SettingButton);
    in.field("Socialmediabutton", Socialmediabutton);
    in.field("ModePanel", ModePanel);
    in.field("InfoPannel", InfoPannel);
    in.field("TutorialPannel", TutorialPannel);
    in.field("StorePannel", StorePannel);
    in.field("LeaderBoardPannel", LeaderBoardPannel);
    in.field("SettingPanel", SettingPanel);
    in.field("EffectButtonEnable", EffectButtonEnable);
    in.field("EffectButtonDisable", EffectButtonDisable);
    in.field("MusicButtonEnable", MusicButtonEnable);
    in.field("MusicButtonDisable", MusicButtonDisable);
    in.field("musicStatus", musicStatus);
    in.field("effectStatus", effectStatus);
    in.operation("ModeSelectClick", this, &MainMenuHandler::ModeSelectClick);
    in.operation("SniperPlayClick", this, &MainMenuHandler::SniperPlayClick);
    in.operation("PlayButtonClick", this, &MainMenuHandler::PlayButtonClick);
    in.operation("CloseSelectionPanelBtn", this, &MainMenuHandler::CloseSelectionPanelBtn);
    in.operation("SettingsButtonClick", this, &MainMenuHandler::SettingsButtonClick);
    in.operation("SettingBtn", this, &MainMenuHandler::SettingBtn);
    in.operation("OnGameSettingPannelShow", this, &MainMenuHandler::OnGameSettingPannelShow);
    in.operation("Cross", this, &MainMenuHandler::Cross);
    in.operation("ShareButtonClick", this, &MainMenuHandler::ShareButtonClick);
    in.operation("InfoButtonClick", this, &MainMenuHandler::InfoButtonClick);
    in.operation("TutorialButtonClick", this, &MainMenuHandler::TutorialButtonClick);
    in.operation("StoreButtonClick", this, &MainMenuHandler::StoreButtonClick);
    in.operation("LeaderBoardButtonClick", this, &MainMenuHandler::LeaderBoardButtonClick);
    in.operation("OnLeaderboardReadyToShow", this, &MainMenuHandler::OnLeaderboardReadyToShow);
    in.operation("ChangeNameButtonClick", this, &MainMenuHandler::ChangeNameButtonClick);
    // This operation takes an argument, so it is wrapped in a typed std::function instead of the
    // member pointer used for the others.
    in.operation("UpdatePlayerName",
                 std::function<void(const std::string&)>([this](const std::string& name) { UpdatePlayerName(name); }));
    in.operation("MoreGamesButtonClick", this, &MainMenuHandler::MoreGamesButtonClick);
    in.operation("RateUsButtonClick", this, &MainMenuHandler::RateUsButtonClick);
    in.operation("Fb", this, &MainMenuHandler::Fb);
    in.operation("Twitter", this, &MainMenuHandler::Twitter);
    in.operation("YouTube", this, &MainMenuHandler::YouTube);
    in.operation("Privacy", this, &MainMenuHandler::Privacy);
    in.operation("MusicEnable", this, &MainMenuHandler::MusicEnable);
    in.operation("EffectsEnable", this, &MainMenuHandler::EffectsEnable);
    in.operation("Shop", this, &MainMenuHandler::Shop);
    in.operation("GetFreeCoins", this, &MainMenuHandler::GetFreeCoins);
    in.operation("ExitGame", this, &MainMenuHandler::ExitGame);
}

} // namespace sr
