/*
 * Counts and logs a request to open the settings before calling the presenter, if set; the link
 * offers this in the inspector.
 */
#include "platform/app/settings_screen.h"

#include "platform/core/engine.h"
#include "platform/core/inspector.h"

namespace sr {

void SettingsScreen::open() {
    ++openings_;
    engine_.log().info("Opening the device settings");
    if (presenter_) presenter_();
}

void SettingsScreenLink::inspect(Inspector& in) {
    in.operation("Open", [this] { engine().service<SettingsScreen>().open(); });
}

} // namespace sr
