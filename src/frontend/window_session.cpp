/*
 * Ties a window to the engine: present runs as a system in each step's Present phase, turning
 * events into gestures, applying them to the game and then drawing. The loop itself only steps the
 * engine.
 */
#include "frontend/window_session.h"

#include <SDL.h>

#include "frontend/window_overlay.h"

namespace sr {

std::unique_ptr<WindowSession> WindowSession::open(Engine& engine, const WindowRunSettings& settings, std::string& error) {
    auto window = Window::open(settings.window, error);
    if (!window) return nullptr;
    std::unique_ptr<WindowSession> session(new WindowSession(engine, settings, std::move(window)));
    // The engine keeps a bare pointer, so the session must outlive the engine's stepping.
    engine.addSystem(Phase::Present, [s = session.get()] { s->present(); });

    session->presenter_->overlay = [s = session.get()](const PresentedFrame& frame) {
        drawOverlay(s->engine_, frame, s->overlayStyle);
    };
    return session;
}

WindowSession::WindowSession(Engine& engine, const WindowRunSettings& settings, std::unique_ptr<Window> window)
    : engine_(engine), settings_(settings), window_(std::move(window)),
      presenter_(std::make_unique<Presenter>(engine, *window_)) {}

void WindowSession::present() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) input_.handle(event, engine_.input(), presenter_->widgets());
    const AimGestures gestures = input_.take();
    if (gestures.quit) engine_.quit();
    controls_.apply(engine_, gestures);
    // Asked after apply, so the mouse mode follows whatever the gestures just changed.
    input_.setAiming(controls_.aiming(engine_));
    presenter_->present(keep_, keepScene_);
    // A capture lasts one frame; clearing the pointers keeps later frames from writing into the
    // caller's pictures.
    keep_ = keepScene_ = nullptr;
}

int WindowSession::loop() {
    while (!engine_.quitRequested()) engine_.step(clock_.next(settings_.lowPower ? 30 : 0));
    return 0;
}

} // namespace sr
