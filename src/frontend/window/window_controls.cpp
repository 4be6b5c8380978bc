/*
 * Turns a frame's gestures into acts on the live player in a fixed order: sway and breath, scope
 * and zoom, view, then fire. Both methods hold back under the same three conditions: a panel
 * shown, a stopped clock, or no player taking input. The scope is worked before the view, so a
 * turn made with a scope toggle already uses the new state.
 */
#include "frontend/window/window_controls.h"

#include <cmath>

#include "frontend/autoplay/autoplay.h"
#include "platform/fpkit/player_input.h"
#include "platform/fpkit/scope_sway.h"
#include "platform/fpkit/weapon.h"
#include "platform/present/components.h"
#include "platform/replay/replay.h"

namespace sr {

namespace {
constexpr float kZoomStep = 0.85f; // per wheel notch

PlayerInput* livePlayer(Engine& engine) {
    auto* player = engine.findBehaviour<PlayerInput>();
    return player && player->acceptsInput() ? player : nullptr;
}

} // namespace

WindowInput::Mode WindowControls::mouseMode(Engine& engine, bool panelShown) const {
    if (panelShown || engine.clock().timeScale() <= 0 || !livePlayer(engine)) return WindowInput::Mode::Pointing;
    return settings.fireWithMouse ? WindowInput::Mode::Captured : WindowInput::Mode::Dragging;
}

void WindowControls::apply(Engine& engine, const AimGestures& gestures, bool panelShown) {
    PlayerInput* player = livePlayer(engine);
    if (!player || panelShown || engine.clock().timeScale() <= 0) return;
    Weapon* weapon = playerWeapon(engine);
    if (auto* sway = weapon ? weapon->object().get<ScopeSway>() : nullptr) {
        // Only a real change of the setting is reported for the replay, and the report is alive
        // while the sway is switched.
        if (sway->enabled() != settings.sway) {
            ReportedInput input(sway->object(), InputKind::Sway, settings.sway ? 1 : 0);
            sway->setEnabled(settings.sway);
        }
        if (sway->holdingBreath != gestures.holdBreath) sway->holdBreath(gestures.holdBreath);
    }
    if (weapon && gestures.toggleScope) weapon->setScoped(!weapon->scoped);
    // As a power, notches multiply up: 2 gives 0.7225 and -1 about 1.18, so a notch back cancels
    // one forward.
    if (weapon && gestures.zoom != 0.0f) weapon->zoomScope(std::pow(kZoomStep, gestures.zoom));

    float degreesPerPixel = settings.lookSensitivity;
    if (weapon && weapon->scoped) {
        const auto* lens = weapon->camera ? weapon->camera->get<Camera>() : nullptr;
        // A lens of 15 degrees against a normal 60 gives 0.25, a quarter of the turn per pixel.
        const float zoom = lens ? lens->fieldOfView / weapon->normalFieldOfView : 1.0f;
        degreesPerPixel *= settings.scopeSensitivity * zoom;
    }
    const glm::vec2 turn = gestures.look * degreesPerPixel;
    if (turn != glm::vec2(0.0f)) player->look(turn.x, settings.invertLook ? -turn.y : turn.y);
    // Space and (when so set) a click in the scene press the fire control; a
    // press on the control itself reaches it as a widget press.
    const bool fire = gestures.fireKey || (gestures.fireClick && settings.fireWithMouse);
    if (fire && weapon) pressFireControl(*weapon);
}

} // namespace sr
