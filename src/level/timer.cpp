/*
 * Counts the level's time down in a sequence that the cutscene starts, while onFrame copies the
 * remaining time to the text.
 */
#include "level/timer.h"

#include "platform/core/engine.h"
#include "platform/fpkit/player_damage.h"
#include "state/chosen_level.h"
#include "state/level_outcome.h"

namespace sr {

Ref<Timer> Timer::instance;

void Timer::onBeforeFirstFrame() {
    if (!instance) instance = *this;
    else object().destroy(); // a second countdown; the rest still runs on it
    const float* seconds = chosenEntry(levelTimes);
    if (!seconds) return;
    timeleft = *seconds;
    timerText->text = formatNumber(timeleft);
}

void Timer::onFrame() { timerText->text = formatNumber(timeleft); }

void Timer::StartTimerCorountine() { startSequence(Countdown()); }

Sequence Timer::Countdown() {
    for (;;) {
        co_await waitSeconds(1.0);
        // Tested before the subtraction, so a level time of 2 goes to 1 and 0 on the first two
        // ticks and is found used up on the third.
        if (timeleft <= 0) {
            // Noted before the damage, so the reason is already there if that damage ends the
            // level.
            LevelOutcome::of(engine()).noteFailReason(FailReason::TimeUp);
            // Damage equal to the player's current hit points uses them all up.
            if (auto* damage = player->get<PlayerDamage>()) damage->ApplyDamage(damage->hitPoints);
        }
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
