#pragma once
// The player's input component: while enabled, the arrow keys turn the
// player's view and the weapons accept fire. Disabled, the player is a
// spectator (intro, briefing).
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class PlayerInput : public Behaviour {
    SR_CLASS(PlayerInput)
public:
    float turnSpeed = 60.0f; // degrees per second of scaled time
    float pitchLimit = 60.0f;

    // Whether the player's controls are live: enabled on a shown object.
    bool acceptsInput() const { return isActiveAndEnabled(); }
    // Turns the view: yaw about the player's up, pitch of the camera within
    // pitchLimit (positive looks down). Keys and a mouse both turn it here.
    void look(float yawDegrees, float pitchDegrees);

    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    float pitch_ = 0.0f;
};

} // namespace sr
