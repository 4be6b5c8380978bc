#pragma once
// Turns the window's events into the engine's input: keys into key presses,
// the mouse and touch into aim gestures that a front end reads each frame.
// Events the widgets take (a click on a button, typing) are theirs alone.
#include <glm/glm.hpp>

#include "platform/input/input.h"

union SDL_Event;

namespace sr {

class WidgetLayer;

struct AimGestures {
    glm::vec2 look{0.0f};  // pixels moved while aiming (mouse, or a finger's drag)
    float zoom = 0.0f;     // wheel steps, positive zooms in
    bool fire = false;     // left button or Space went down
    bool toggleScope = false; // right button or Q went down
    bool holdBreath = false;  // Shift held
    bool toggleSettings = false; // F1 went down
    bool quit = false;        // the window was closed
};

class WindowInput {
public:
    // Whether the mouse steers the view (captured) or points at widgets.
    void setAiming(bool aiming);
    bool aiming() const { return aiming_; }

    void handle(const SDL_Event& event, Input& input, WidgetLayer& widgets);
    // This frame's gestures; the next frame starts from none.
    AimGestures take();

private:
    AimGestures gestures_;
    bool aiming_ = false;
    bool shiftHeld_ = false;
};

} // namespace sr
