/*
 * Lets the inspector reach the panel's three buttons and run its open and close hooks by hand.
 */
#include "level/pause_pannel_handler.h"

namespace sr {

void PausePannelHandler::inspect(Inspector& in) {
    in.field("Resume", Resume);
    in.field("Restart", Restart);
    in.field("MainMenu", MainMenu);
    in.operation("OnPausePannelOpen", [this] { OnPausePannelOpen(); });
    in.operation("OnPausePannelClose", [this] { OnPausePannelClose(); });
}

} // namespace sr
