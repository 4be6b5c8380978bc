/*
 * Hands the panel's buttons to the shared pop-in helpers: opening grows them one by one in list
 * order, closing shrinks them together, and the inspector can run both by hand.
 */
#include "level/finish_pannel_handler.h"

#include "level/pop_in.h"
#include "platform/core/engine.h"

namespace sr {

void FinishPannelHandler::OnFinishPannelOpen() {
    engine().log().info("HELLOOO");
    popInChain({next, MainMenu, Restart});
}

void FinishPannelHandler::OnFinishPannelClose() { shrinkAll({next, Restart, MainMenu}); }

void FinishPannelHandler::inspect(Inspector& in) {
    in.field("next", next);
    in.field("Restart", Restart);
    in.field("MainMenu", MainMenu);
    in.operation("OnFinishPannelOpen", [this] { OnFinishPannelOpen(); });
    in.operation("OnFinishPannelClose", [this] { OnFinishPannelClose(); });
}

} // namespace sr
