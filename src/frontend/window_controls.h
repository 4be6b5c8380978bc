#pragma once
// What the mouse, keys and touch do in a level: turn the player's view, work
// the rifle's scope and zoom, and fire through the game's own fire control,
// which only answers while it is shown and the player's input is on.
#include "platform/core/engine.h"
#include "platform/window/window_input.h"

namespace sr {

struct ControlSettings {
    float lookSensitivity = 0.12f; // degrees per pixel
    float scopeSensitivity = 0.6f; // times the look sensitivity, then times the zoom
    bool invertLook = false;
    bool fireWithMouse = true; // else only the on-screen control fires
};

class WindowControls {
public:
    ControlSettings settings;

    // Whether the mouse should steer the view now: a level is live and unpaused.
    bool aiming(Engine& engine) const;
    void apply(Engine& engine, const AimGestures& gestures);
};

} // namespace sr
