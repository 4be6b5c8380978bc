/*
 * Sends _body as plain text to the Android share chooser, and publishes the text and the operation
 * to the inspector.
 */
#include "menus/share.h"

#include "platform/android/android.h"
#include "platform/core/engine.h"

namespace sr {

void Share::ShareSimpleText() {
    android::shareThroughChooser(engine().service<android::Bridge>(), "text/plain", "EXTRA_TEXT", _body, "Share Via");
}

void Share::inspect(Inspector& in) {
    in.field("_body", _body);
    in.operation("ShareSimpleText", [this] { ShareSimpleText(); });
}

} // namespace sr
