/*
 * Gathers SDL events into one pending set of gestures, which take hands over and clears. Each
 * event goes to the widgets first, except the mouse while it is captured, and what they claim is
 * mostly kept out of the gestures. The mode decides whether mouse movement turns the view at once
 * or only during a drag.
 */
#include "platform/window/window_input.h"

#include <SDL.h>

#include "platform/window/widget_layer.h"

namespace sr {

namespace {
// On false the key is left unset, so the caller must test the result before reading it.
bool engineKey(SDL_Keycode code, Key& key) {
    switch (code) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_RETURN: key = Key::Enter; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    default: return false;
    }
}
} // namespace

void WindowInput::setMode(Mode mode) {
    if (mode == mode_) return;
    // SDL is told only when capture starts or ends; going between Pointing and Dragging leaves the
    // pointer as it is.
    if ((mode == Mode::Captured) != (mode_ == Mode::Captured))
        SDL_SetRelativeMouseMode(mode == Mode::Captured ? SDL_TRUE : SDL_FALSE);
    mode_ = mode;
    dragging_ = false;
}

void WindowInput::handle(const SDL_Event& event, WidgetLayer& widgets) {
    const bool mouseEvent = event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                            event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL;
    // A captured pointer is hidden and steers the view, so widgets get no mouse.
    const bool captured = mode_ == Mode::Captured;
    if (!(captured && mouseEvent)) widgets.processEvent(event);

    switch (event.type) {
    case SDL_QUIT: gestures_.quit = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (widgets.wantsKeyboard()) break;
        const bool down = event.type == SDL_KEYDOWN;
        const SDL_Keycode code = event.key.keysym.sym;
        if (code == SDLK_LSHIFT || code == SDLK_RSHIFT) shiftHeld_ = down;
        // Holding a key down sends repeats; skipping them makes one press count once.
        if (down && !event.key.repeat) {
            if (code == SDLK_SPACE) gestures_.fireKey = true;
            if (code == SDLK_q) gestures_.toggleScope = true;
            if (code == SDLK_F1) gestures_.toggleSettings = true;
        }
        Key key;
        if (engineKey(code, key) && !event.key.repeat) gestures_.keys.emplace_back(key, down);
        break;
    }
    case SDL_MOUSEMOTION:
        // Movements add up until take, so moves of 3 and 4 pixels in one frame give 7.
        if (captured || dragging_) gestures_.look += glm::vec2(event.motion.xrel, event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse buttons under this id; dropping them keeps a tap from
        // firing.
        if (event.button.which == SDL_TOUCH_MOUSEID || (!captured && widgets.wantsMouse())) break;
        if (event.button.button == SDL_BUTTON_LEFT && aiming()) {
            gestures_.fireClick = true;
            dragging_ = mode_ == Mode::Dragging;
        }
        if (event.button.button == SDL_BUTTON_RIGHT) gestures_.toggleScope = true;
        break;
    case SDL_MOUSEBUTTONUP:
        // Done without asking the widgets, so a drag released over a button still ends.
        if (event.button.button == SDL_BUTTON_LEFT) dragging_ = false;
        break;
    case SDL_MOUSEWHEEL: gestures_.zoom += static_cast<float>(event.wheel.y); break;
    case SDL_FINGERMOTION:
        // A drag on a touch screen turns the view; the widgets have the taps.
        if (!widgets.wantsMouse()) {
            int w = 0, h = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID)) SDL_GetWindowSize(window, &w, &h);
            // Finger movement comes as a fraction of the window: 0.1 across a width of 1280 is 128
            // pixels. With no such window the size stays zero and nothing is added.
            gestures_.look += glm::vec2(event.tfinger.dx * static_cast<float>(w), event.tfinger.dy * static_cast<float>(h));
        }
        break;
    default: break;
    }
}

AimGestures WindowInput::take() {
    AimGestures out = gestures_;
    // Shift is a state rather than an event, so it is kept apart and survives the reset below.
    out.holdBreath = shiftHeld_;
    gestures_ = {};
    return out;
}

} // namespace sr
