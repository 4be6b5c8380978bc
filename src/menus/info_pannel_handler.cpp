#include "menus/info_pannel_handler.h"

#include "menus/setting_pannel_handler.h"
#include "platform/core/engine.h"

namespace sr {

void InfoPannelHandler::OnInfoPannelOpen() { engine().log().info("HELLOOO"); }

void InfoPannelHandler::OnInfoPannelClose() { closeMenuPanels(*Logo, *SettingPanel, *InfoPannel); }

void InfoPannelHandler::inspect(Inspector& in) {
    in.field("InfoPannel", InfoPannel);
    in.field("ChangeNamePannel", ChangeNamePannel);
    in.field("SettingPanel", SettingPanel);
    in.operation("OnInfoPannelOpen", [this] { OnInfoPannelOpen(); });
    in.operation("OnInfoPannelClose", [this] { OnInfoPannelClose(); });
}

} // namespace sr
