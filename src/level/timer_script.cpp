/*
 * Counts down in one-second steps. onBeforeFirstFrame loads the starting time, onFrame starts a
 * Step whenever none is running, and Step takes off a second, shows the result and waits.
 */
#include "level/timer_script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/game_play_handler.h"
#include "level/ui_manager.h"
#include "platform/core/engine.h"
#include "state/chosen_level.h"
#include "state/level_outcome.h"

namespace sr {

namespace {
// At least two digits, as "00" formats them; a negative keeps its sign in front.
std::string twoDigits(int n) {
    // Ten digits, a sign and the terminator need 12 bytes, so 16 is enough.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%s%02d", n < 0 ? "-" : "", std::abs(n));
    return buf;
}
} // namespace

// Both parts are rounded down: 125.5 seconds gives 2 minutes and 5 seconds, shown as "02:05".
std::string TimerScript::format(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

void TimerScript::onBeforeFirstFrame() {
    // Reads the shared handler, so that object must have registered itself in onCreated by now.
    const auto* settings = chosenEntry(GamePlayHandler::SharedInstance->GameLevel);
    if (!settings) {
        engine().log().error("TimerScript on \"" + object().name() + "\": no level settings for level " +
                             std::to_string(chosenLevel()));
        return;
    }
    timeLeft = settings->LevelTime;
}

void TimerScript::onFrame() {
    // clock marks a Step in progress; without it every frame would start another one and the time
    // would race away.
    if (LevelCompleteOrFailed || timeLeft <= 0 || clock) return;
    clock = true;
    startSequence(Step());
}

Sequence TimerScript::Step() {
    // Subtracts before showing, so a level time of 60 first appears as "00:59", and "00:00" stays
    // up for a second before the time-up event.
    timeLeft -= 1;
    text->text = format(timeLeft);
    co_await waitSeconds(1.0);
    // Relies on a whole number of seconds: 3 goes through 2 and 1 to exactly 0.
    if (timeLeft == 0) {
        LevelOutcome::of(engine()).noteFailReason(FailReason::TimeUp);
        UIManager::Instance->OnTimesUp.invoke();
        co_return; // clock stays set: no further step
    }
    clock = false;
}

void TimerScript::inspect(Inspector& in) {
    in.field("timeLeft", timeLeft);
    in.field("clock", clock);
    in.field("LevelCompleteOrFailed", LevelCompleteOrFailed);
}

} // namespace sr
