#pragma once
// The settings panel's close button: back to the logo, both panels hidden.
#include "menus/menu_panel_handler.h"

namespace sr {

class SettingPannelHandler : public MenuPanelHandler {
    SR_CLASS(SettingPannelHandler)
public:
    Ref<SceneObject> music, sound, info, back;

    void OnSettingPannelOpen() {}
    void OnSettingPannelClose() { closePanels(); }

    void inspect(Inspector& in) override;
};

} // namespace sr
