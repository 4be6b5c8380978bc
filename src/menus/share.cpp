#include "menus/share.h"

#include "platform/android/bridge.h"
#include "platform/core/engine.h"

namespace sr {

void Share::ShareSimpleText() {
    using namespace android;
    auto& bridge = engine().service<Bridge>();
    const std::string intentClass = bridge.getClass("android.content.Intent");
    const ObjectRef intent = bridge.newObject(intentClass);
    bridge.call(intent, "setAction", {bridge.getStatic(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {std::string("text/plain")});
    bridge.call(intent, "putExtra", {bridge.getStatic(intentClass, "EXTRA_TEXT"), _body});
    const ObjectRef activity = bridge.currentActivity();
    const Value chooser = bridge.callStatic(intentClass, "createChooser", {intent, std::string("Share Via")});
    bridge.call(activity, "startActivity", {chooser});
}

void Share::inspect(Inspector& in) {
    in.field("_body", _body);
    in.operation("ShareSimpleText", [this] { ShareSimpleText(); });
}

} // namespace sr
