#include "level/timer.h"

#include <array>

#include "platform/core/engine.h"
#include "platform/fpkit/player_damage.h"
#include "state/game_manager.h"

namespace sr {

Ref<Timer> Timer::instance;

namespace {
constexpr std::array<float, 10> kLevelTimes = {60, 50, 50, 50, 35, 25, 40, 40, 30, 30};
} // namespace

std::optional<float> Timer::levelTime(int level) {
    if (level < 1 || level > static_cast<int>(kLevelTimes.size())) return std::nullopt;
    return kLevelTimes[static_cast<std::size_t>(level - 1)];
}

void Timer::onBeforeFirstFrame() {
    if (!instance) instance = *this;
    else object().destroy(); // a second countdown; the rest still runs on it
    const auto seconds = levelTime(GameManager::Instance->SelectedLevel);
    if (!seconds) return;
    timeleft = *seconds;
    timerText->text = formatNumber(timeleft);
}

void Timer::onFrame() { timerText->text = formatNumber(timeleft); }

void Timer::StartTimerCorountine() { startSequence(Countdown()); }

Sequence Timer::Countdown() {
    for (;;) {
        co_await waitSeconds(1.0);
        if (timeleft <= 0)
            if (auto* damage = player->get<PlayerDamage>()) damage->ApplyDamage(damage->hitPoints);
        timeleft -= 1;
    }
}

void Timer::inspect(Inspector& in) {
    in.field("timeleft", timeleft);
    in.field("player", player);
    in.field("timerStart", timerStart);
    in.operation("StartTimerCorountine", [this] { StartTimerCorountine(); });
}

} // namespace sr
