/*
 * Takes damage off the hit points and, on the hit that kills, starts the timed death sequence.
 */
#include "platform/fpkit/player_damage.h"

#include "platform/core/engine.h"
#include "platform/fpkit/player_input.h"

namespace sr {

namespace {
constexpr double kPanelDelay = 2.0;
constexpr double kStopDelay = 1.0;
} // namespace

void PlayerDamage::ApplyDamage(float amount) {
    if (dead_) return;
    hitPoints -= amount;
    if (hitPoints >= 1.0f) return;
    // Set before the sequence starts, so later damage returns at the top and the death runs once.
    dead_ = true;
    if (auto* input = object().get<PlayerInput>()) input->setEnabled(false);
    startSequence(DeathRoad());
}

Sequence PlayerDamage::DeathRoad() {
    co_await waitSeconds(kPanelDelay);
    onDeathShown.invoke();
    co_await waitSeconds(kStopDelay);
    // Comes last because the waits above count game time, which stops here.
    engine().clock().setTimeScale(0.0);
}

void PlayerDamage::inspect(Inspector& in) {
    in.field("hitPoints", hitPoints);
    in.field("dead", dead_);
    in.operation("ApplyDamage", std::function<void(int)>([this](int amount) { ApplyDamage(static_cast<float>(amount)); }));
}

} // namespace sr
