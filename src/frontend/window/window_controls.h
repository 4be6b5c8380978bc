#pragma once
// What the mouse, keys and touch do in a level: turn the player's view, work
// the rifle's scope and zoom, and fire through the game's own fire control,
// which only answers while it is shown and the player's input is on. The
// window's sway setting switches the rifle's sway, and Shift holds the breath.
#include "platform/core/engine.h"
#include "frontend/window/window_settings.h"
#include "platform/window/window_input.h"

namespace sr {

class WindowControls {
public:
    WindowSettingsValues settings;

    // How the mouse should work now: it aims while a level is live, unpaused
    // and no panel stands over it; captured when the left button fires,
    // dragging the view when only the on-screen control does.
    WindowInput::Mode mouseMode(Engine& engine, bool panelShown) const;
    // Between frames: what it does is the player's, noted for a replay.
    void apply(Engine& engine, const AimGestures& gestures, bool panelShown);
};

} // namespace sr
