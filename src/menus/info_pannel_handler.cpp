/*
 * Opening only writes a log line, closing runs the inherited closePanels, and inspect publishes
 * both as operations.
 */
#include "menus/info_pannel_handler.h"

#include "platform/core/engine.h"

namespace sr {

void InfoPannelHandler::OnInfoPannelOpen() { engine().log().info("HELLOOO"); }

void InfoPannelHandler::inspect(Inspector& in) {
    inspectPanels(in);
    in.operation("OnInfoPannelOpen", [this] { OnInfoPannelOpen(); });
    in.operation("OnInfoPannelClose", [this] { OnInfoPannelClose(); });
}

} // namespace sr
