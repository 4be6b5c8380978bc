#pragma once
// Turns the window's events into gestures that a front end reads each frame:
// the engine's keys, and the mouse and touch as aim.
// Events the widgets take (a click on a button, typing) are theirs alone.
#include <utility>
#include <vector>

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
    std::vector<std::pair<Key, bool>> keys; // the engine's keys that went down (true) or up, in order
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

    void handle(const SDL_Event& event, WidgetLayer& widgets);
    // This frame's gestures; the next frame starts from none.
    AimGestures take();

private:
    AimGestures gestures_;
    Mode mode_ = Mode::Pointing;
    bool dragging_ = false;
    bool shiftHeld_ = false;
};

} // namespace sr
