/*
 * Escape and the dialog's buttons share one state, isExit, which decides whether the next key
 * press opens or closes. Opening and closing each set it together with the active flags.
 */
#include "menus/exit_panel.h"

#include "platform/core/engine.h"

namespace sr {

void ExitPanel::onFrame() {
    if (engine().input().keyDown(Key::Escape)) ExitDialog();
}

void ExitPanel::ExitDialog() {
    if (isExit) {
        close();
        return;
    }
    exitDialog->setActive(true);
    logo->setActive(false);
    infoPanel->setActive(false);
    settingPanel->setActive(false);
    isExit = true;
}

// Serves both No and the second Escape press. Without clearing isExit, the next press would close
// again instead of opening.
void ExitPanel::close() {
    exitDialog->setActive(false);
    logo->setActive(true);
    isExit = false;
}

void ExitPanel::No() { close(); }

void ExitPanel::Yes() { engine().quit(); }

void ExitPanel::inspect(Inspector& in) {
    in.field("isExit", isExit);
    in.field("exitDialog", exitDialog);
    in.field("logo", logo);
    in.field("infoPanel", infoPanel);
    in.field("settingPanel", settingPanel);
    in.operation("ExitDialog", [this] { ExitDialog(); });
    in.operation("Yes", [this] { Yes(); });
    in.operation("No", [this] { No(); });
}

} // namespace sr
