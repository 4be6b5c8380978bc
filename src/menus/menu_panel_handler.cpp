/*
 * Swaps the settings and info panels for the logo, and lists the panel references for the handlers
 * built on it.
 */
#include "menus/menu_panel_handler.h"

namespace sr {

// ChangeNamePannel is not touched here and keeps whatever state it has.
void MenuPanelHandler::closePanels() {
    Logo->object().setActive(true);
    SettingPanel->setActive(false);
    InfoPannel->setActive(false);
}

void MenuPanelHandler::inspectPanels(Inspector& in) {
    in.field("InfoPannel", InfoPannel);
    in.field("ChangeNamePannel", ChangeNamePannel);
    in.field("SettingPanel", SettingPanel);
}

} // namespace sr
