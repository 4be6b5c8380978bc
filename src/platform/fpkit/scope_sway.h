#pragma once
// The scoped rifle's sway and the marksman's breath. While the weapon is
// scoped its camera drifts in a slow figure; holding the breath steadies it
// for breathSeconds, after which the player must breathe out, and the breath
// comes back over recoverSeconds. Authored off: headless rules and the
// marksman stay exact unless a scenario (or the window's setting) turns it on.
#include "platform/core/behaviour.h"
#include "platform/fpkit/weapon.h"

namespace sr {

class ScopeSway : public Behaviour {
    SR_CLASS(ScopeSway)
public:
    float amplitude = 0.6f;       // degrees of drift
    float breathSeconds = 4.0f;   // how long a held breath lasts
    float recoverSeconds = 3.0f;  // from empty back to full
    float steadied = 0.1f;        // of the drift left while the breath is held
    float breath = 1.0f;          // 0..1 left to hold
    bool holdingBreath = false;

    void holdBreath(bool hold);
    bool steady() const { return holdingBreath && breath > 0.0f; }
    // The drift now, in degrees (yaw, pitch).
    glm::vec2 drift() const { return drift_; }

    void onFrame() override;
    void onDisabled() override;
    void inspect(Inspector& in) override;

private:
    void turnCamera(glm::vec2 to);
    double phase_ = 0.0;
    glm::vec2 drift_{0.0f};
};

} // namespace sr
