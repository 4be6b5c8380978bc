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
    bool fireKey = false;   // Space went down
    bool fireClick = false; // the left button went down over the scene while aiming
    bool toggleScope = false; // right button or Q went down
    bool holdBreath = false;  // Shift held
    bool toggleSettings = false; // F1 went down
    bool quit = false;        // the window was closed
};

class WindowInput {
public:
    // How the mouse works: pointing at widgets only; aiming with the pointer
    // captured (every move turns the view); or aiming with a free pointer, where
    // a drag over the scene turns the view and a click on a widget presses it.
    enum class Mode { Pointing, Captured, Dragging };
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    bool aiming() const { return mode_ != Mode::Pointing; }

    void handle(const SDL_Event& event, Input& input, WidgetLayer& widgets);
    // This frame's gestures; the next frame starts from none.
    AimGestures take();

private:
    AimGestures gestures_;
    Mode mode_ = Mode::Pointing;
    bool dragging_ = false;
    bool shiftHeld_ = false;
};

} // namespace sr
