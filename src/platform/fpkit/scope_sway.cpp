/*
 * Each frame spends or restores the breath, then works out where the drift should be and turns the
 * weapon's camera there. The drift is laid over the player's own aim, so drift_ remembers how much
 * of the camera's turn is sway.
 */
#include "platform/fpkit/scope_sway.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/replay/replay.h"

namespace sr {

void ScopeSway::turnCamera(glm::vec2 to) {
    auto* weapon = object().get<Weapon>();
    SceneObject* eye = weapon ? weapon->camera.tryGet() : nullptr;
    if (eye) {
        // Only the change since the last drift is applied, which leaves turns made by the player
        // or by aiming in place.
        const glm::vec2 by = to - drift_;
        eye->rotate({0, 1, 0}, by.x, false);
        eye->rotate({1, 0, 0}, by.y);
    }
    drift_ = to;
}

void ScopeSway::onFrame() {
    const auto dt = static_cast<float>(engine().clock().deltaTime());
    // A breath held down to 0 stays there until it is let go; recovery needs holdingBreath false.
    if (holdingBreath && breath > 0.0f) breath = std::max(0.0f, breath - dt / breathSeconds);
    else if (!holdingBreath) breath = std::min(1.0f, breath + dt / recoverSeconds);

    auto* weapon = object().get<Weapon>();
    if (!weapon || !weapon->scoped) {
        turnCamera({0.0f, 0.0f});
        return;
    }
    phase_ += dt;
    const float reach = amplitude * (steady() ? steadied : 1.0f);
    const auto p = static_cast<float>(phase_);
    // The unequal rates trace a slow figure that repeats after about 63 seconds of scoped time.
    turnCamera({reach * std::sin(p * 0.7f), reach * 0.6f * std::sin(p * 1.1f)});
}

void ScopeSway::holdBreath(bool hold) {
    ReportedInput input(object(), InputKind::Breath, hold ? 1 : 0);
    holdingBreath = hold;
}

void ScopeSway::onDisabled() { turnCamera({0.0f, 0.0f}); }

void ScopeSway::inspect(Inspector& in) {
    in.field("amplitude", amplitude);
    in.field("breathSeconds", breathSeconds);
    in.field("recoverSeconds", recoverSeconds);
    in.field("steadied", steadied);
    in.field("breath", breath);
    in.field("holdingBreath", holdingBreath);
    in.operation("holdBreath", [this] { holdBreath(true); });
    in.operation("breathe", [this] { holdBreath(false); });
}

} // namespace sr
