#include "characters/light_behavior_auto.h"

#include "platform/core/engine.h"

namespace sr {

void LightBehaviorAuto::onBeforeFirstFrame() {
    lightSource = object().get<Light>();
    if (lightSource) return;
    // Reported once rather than as a missing light every frame.
    engine().reportFailure(*this, "onBeforeFirstFrame", "no light on the object");
    setEnabled(false);
}

void LightBehaviorAuto::onEnabled() { startTime = engine().clock().time(); }

void LightBehaviorAuto::onFrame() {
    const double now = engine().clock().time();
    const double elapsed = now - startTime;
    if (elapsed > GraphScaleX) startTime = now; // a new period; this frame still samples past its end
    lightSource->intensity = LightCurve.evaluate(static_cast<float>(elapsed / GraphScaleX)) / GraphScaleY;
}

void LightBehaviorAuto::inspect(Inspector& in) {
    in.field("GraphScaleX", GraphScaleX);
    in.field("GraphScaleY", GraphScaleY);
    in.field("startTime", startTime);
}

} // namespace sr
