/*
 * Publishes the inherited panel references, then the open and close operations, to the inspector.
 */
#include "menus/setting_pannel_handler.h"

namespace sr {

void SettingPannelHandler::inspect(Inspector& in) {
    inspectPanels(in);
    in.operation("OnSettingPannelOpen", [this] { OnSettingPannelOpen(); });
    in.operation("OnSettingPannelClose", [this] { OnSettingPannelClose(); });
}

} // namespace sr
