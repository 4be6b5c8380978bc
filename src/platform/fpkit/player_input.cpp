/*
 * Turns held arrow keys into a yaw and pitch step scaled by the frame's time, and passes them to
 * look, which yaws this object and pitches the player's camera.
 */
#include "platform/fpkit/player_input.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/fpkit/player.h"
#include "platform/replay/replay.h"

namespace sr {

void PlayerInput::onFrame() {
    auto& input = engine().input();
    const float step = turnSpeed * static_cast<float>(engine().clock().deltaTime());
    // Opposite keys held together cancel out.
    const float yaw = (input.key(Key::Right) ? step : 0.0f) - (input.key(Key::Left) ? step : 0.0f);
    const float pitch = (input.key(Key::Down) ? step : 0.0f) - (input.key(Key::Up) ? step : 0.0f);
    if (yaw != 0.0f || pitch != 0.0f) look(yaw, pitch);
}

void PlayerInput::look(float yaw, float pitch) {
    ReportedInput input(object(), InputKind::Look, 0, {yaw, pitch});
    object().rotate({0, 1, 0}, yaw, false);
    auto* player = FirstPersonPlayer::of(object());
    auto* camera = player ? player->playerCamera.tryGet() : nullptr;
    if (!camera) return;
    // The total is clamped and the difference applied: at 50 with a limit of 60, a pitch of 20
    // turns the camera by 10.
    const float next = std::clamp(pitch_ + pitch, -pitchLimit, pitchLimit);
    camera->rotate({1, 0, 0}, next - pitch_);
    pitch_ = next;
}

void PlayerInput::inspect(Inspector& in) {
    in.field("turnSpeed", turnSpeed);
    in.field("pitchLimit", pitchLimit);
}

} // namespace sr
