/*
 * Hands the panel's two buttons to the shared pop-in helpers: the order of the opening list is the
 * order they appear in, while closing shrinks both at once.
 */
#include "level/game_over_handler.h"

#include "level/pop_in.h"
#include "platform/core/engine.h"

namespace sr {

void GameOverHandler::OnGOverPannelOpen() {
    engine().log().info("HELLOOO");
    popInChain({MainMenu, Restart});
}

void GameOverHandler::OnGOverPannelClose() { shrinkAll({Restart, MainMenu}); }

void GameOverHandler::inspect(Inspector& in) {
    in.field("Restart", Restart);
    in.field("MainMenu", MainMenu);
    in.operation("OnGOverPannelOpen", [this] { OnGOverPannelOpen(); });
    in.operation("OnGOverPannelClose", [this] { OnGOverPannelClose(); });
}

} // namespace sr
