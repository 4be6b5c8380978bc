#pragma once
// The info panel's open and close steps.
#include "menus/menu_panel_handler.h"

namespace sr {

class InfoPannelHandler : public MenuPanelHandler {
    SR_CLASS(InfoPannelHandler)
public:
    Ref<SceneObject> fb, twitter, youtube, back;

    void OnInfoPannelOpen();
    void OnInfoPannelClose() { closePanels(); }

    void inspect(Inspector& in) override;
};

} // namespace sr
