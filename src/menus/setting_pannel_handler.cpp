#include "menus/setting_pannel_handler.h"

namespace sr {

void closeMenuPanels(const ImageWidget& logo, SceneObject& settingPanel, SceneObject& infoPannel) {
    logo.object().setActive(true);
    settingPanel.setActive(false);
    infoPannel.setActive(false);
}

void SettingPannelHandler::OnSettingPannelClose() { closeMenuPanels(*Logo, *SettingPanel, *InfoPannel); }

void SettingPannelHandler::inspect(Inspector& in) {
    in.field("InfoPannel", InfoPannel);
    in.field("ChangeNamePannel", ChangeNamePannel);
    in.field("SettingPanel", SettingPanel);
    in.operation("OnSettingPannelOpen", [this] { OnSettingPannelOpen(); });
    in.operation("OnSettingPannelClose", [this] { OnSettingPannelClose(); });
}

} // namespace sr
