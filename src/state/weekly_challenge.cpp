/*
 * Holds the week being played and the score of one attempt. start has to precede each attempt,
 * since finish does nothing while a score is set.
 */
#include "state/weekly_challenge.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/wall_date.h"
#include "sr_wire/iso_week.h"
#include "state/chosen_level.h"

namespace sr {

WeeklyChallenge& WeeklyChallenge::of(Engine& engine) { return engine.service<WeeklyChallenge>(); }

std::string WeeklyChallenge::thisWeek() const {
    return sr_wire::formatIsoWeek(sr_wire::isoWeekOfUnixSeconds(engine_.service<WallDate>().unixSeconds()));
}

void WeeklyChallenge::start(std::string playedWeek) {
    week = std::move(playedWeek);
    score.reset();
}

void WeeklyChallenge::finish(int kills, bool won, int secondsLeft) {
    if (score) return; // a level ends once
    // With kills 8 and 12 seconds left, a win scores 8 + 10 * 12 = 128 and a loss 8; negative
    // seconds count as 0.
    score = kills + (won ? kPointsPerSecondLeft * std::max(secondsLeft, 0) : 0);
    engine_.log().info("Weekly challenge score " + std::to_string(*score));
}

// Instance is tested first because chosenLevel dereferences it.
bool playingChallenge() { return GameManager::Instance && chosenLevel() == kChallengeLevel; }

} // namespace sr
