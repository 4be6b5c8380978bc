/*
 * Copies the level outcome and the stored coin balance into the panel's text lines on each frame,
 * so a change made while the panel is up appears without any event.
 */
#include "level/result_summary.h"

#include "platform/core/engine.h"
#include "state/coins.h"
#include "state/level_outcome.h"

namespace sr {

namespace {
std::string reasonFor(FailReason reason) {
    switch (reason) {
    case FailReason::Caught: return "A zombie caught the civilian";
    case FailReason::CivilianShot: return "The civilian was shot";
    case FailReason::TimeUp: return "Time ran out";
    case FailReason::None: break;
    }
    // Reached for None, so the reason line is blank when no failure was noted.
    return {};
}

// An unset widget is skipped, so a panel may carry just some of these lines.
void show(Ref<TextWidget>& widget, const std::string& text) {
    if (auto* w = widget.tryGet()) w->text = text;
}
} // namespace

// Every frame while shown: a rewarded advert may still add to the balance.
void ResultSummary::onFrame() {
    const LevelOutcome& outcome = LevelOutcome::of(engine());
    show(reasonText, reasonFor(outcome.failReason));
    show(killsText, "Zombies killed: " + std::to_string(outcome.kills));
    show(earnedText, "Coins earned: " + std::to_string(outcome.coinsEarned));
    show(balanceText, "Balance: " + std::to_string(coins::balance(engine().prefs())));
}

} // namespace sr
