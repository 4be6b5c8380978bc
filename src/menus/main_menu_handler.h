#pragma once
// The main menu's controller: entering resets the run for a new game (mode 0,
// time scale 1) and starts the menu music; its buttons lead to the weapon
// screen, the panels, the links, the shop, free coins and the leaderboard.
// Each visit registers its own controller in Instance.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/text_widget.h"
#include "state/game_data.h"

namespace sr {

// The fixed links of the info panel.
struct MenuLinks {
    std::string Fb;
    std::string Twitter;
    std::string YouTube;
    std::string Privacy;
};

class MainMenuHandler : public Behaviour {
    SR_CLASS(MainMenuHandler)
public:
    static constexpr int kFreeCoins = 200;

    std::string RateUsAndriod;
    std::string RateUsiOS;
    std::string MoreAppAndriod;
    std::string MoreAppiOS;
    bool _onetimeClickSettingButton = true;
    bool _onetimeClickSocialMedia = true;
    Ref<ButtonWidget> LeaderboardButton;
    Ref<SceneObject> SettingButton;
    Ref<SceneObject> Socialmediabutton;
    Ref<ImageWidget> Logo;
    Ref<SceneObject> PlayButton, moreButton, rateButton, privacyButton;
    Ref<TextWidget> NameText;
    Ref<SceneObject> ModePanel;
    Ref<SceneObject> InfoPannel;
    Ref<SceneObject> TutorialPannel;
    Ref<SceneObject> StorePannel;
    Ref<SceneObject> LeaderBoardPannel;
    Ref<SceneObject> SettingPanel;
    Ref<GameData> Gdata;
    static Ref<MainMenuHandler> Instance;
    Ref<ButtonWidget> EffectsButton;
    Ref<ButtonWidget> MusicButton;
    std::string EffectButtonEnable, EffectButtonDisable; // sprite names; empty is unset
    std::string MusicButtonEnable, MusicButtonDisable;
    bool musicStatus = true;
    bool effectStatus = true;
    Ref<TextWidget> coinText;
    MenuLinks links;

    void ModeSelectClick();
    void SniperPlayClick();
    void PlayButtonClick();
    void CloseSelectionPanelBtn();
    void SettingsButtonClick();
    void SettingBtn();
    void OnGameSettingPannelShow();
    void Cross();
    void ShareButtonClick();
    void InfoButtonClick();
    void TutorialButtonClick();
    void StoreButtonClick();
    void LeaderBoardButtonClick();
    void OnLeaderboardReadyToShow();
    void ChangeNameButtonClick();
    void UpdatePlayerName(const std::string& playerName);
    void MoreGamesButtonClick();
    void RateUsButtonClick();
    void Fb();
    void Twitter();
    void YouTube();
    void Privacy();
    void MusicEnable();
    void EffectsEnable();
    void Shop();
    void GetFreeCoins();
    void ExitGame();

    void onCreated() override;
    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    void startPlay();
    void openUrl(const std::string& url);
    SceneObject& logo() const;
};

} // namespace sr
