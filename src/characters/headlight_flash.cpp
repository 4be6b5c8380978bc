#include "characters/headlight_flash.h"

#include "platform/core/engine.h"

namespace sr {

void HeadlightFlash::Flash() {
    // A flash during a flash lengthens it; the lights go back to their resting level.
    if (!engine().scheduler().isRunning(flashing_)) restIntensity_ = headlight->intensity;
    stopSequence(flashing_);
    flashing_ = startSequence(FlashOnce());
}

Sequence HeadlightFlash::FlashOnce() {
    headlight->intensity = flashIntensity;
    co_await waitSeconds(flashSeconds);
    headlight->intensity = restIntensity_;
}

void HeadlightFlash::inspect(Inspector& in) {
    in.field("flashIntensity", flashIntensity);
    in.field("flashSeconds", flashSeconds);
    in.operation("Flash", [this] { Flash(); });
}

} // namespace sr
