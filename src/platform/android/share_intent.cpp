/*
 * Builds a send intent through the bridge, wraps it in a titled chooser and starts that on the
 * current activity; a BridgeError at one step skips the rest.
 */
#include "platform/android/share_intent.h"

namespace sr::android {

void shareThroughChooser(Bridge& bridge, const std::string& type, const std::string& extra, const std::string& value,
                         const std::string& title) {
    const std::string intentClass = bridge.getClass("android.content.Intent");
    const ObjectRef intent = bridge.newObject(intentClass);
    bridge.call(intent, "setAction", {bridge.getStatic(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {type});
    // extra names a static field, not the key itself: "EXTRA_TEXT" is looked up and becomes
    // "android.intent.extra.TEXT".
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, extra), value});
    const ObjectRef activity = bridge.currentActivity();
    const Value chooser = bridge.callStatic(intentClass, "createChooser", {intent, title});
    bridge.call(activity, "startActivity", {chooser});
}

} // namespace sr::android
