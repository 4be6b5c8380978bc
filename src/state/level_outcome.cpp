/*
 * Keeps one level's figures and passes its reports to subscribers. A kill pays coins and, when the
 * progress asset exists, raises and saves the total score before zombieKilled returns. hideFire
 * and fail note their cause before firing, so reactions can already read it.
 */
#include "state/level_outcome.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "state/coins.h"
#include "state/progress.h"

namespace sr {

void OutcomeEvent::subscribe(const Behaviour& owner, std::function<void()> reaction) {
    reactions_.push_back({Ref<const Behaviour>(owner), std::move(reaction)});
}

void OutcomeEvent::fire() {
    // Reactions run from a copy because subscribing inside one may reallocate the vector. The
    // owner is tested again in the loop, as an earlier reaction may have destroyed it.
    std::erase_if(reactions_, [](const Reaction& r) { return !r.owner; });
    // A reaction may subscribe others; they hear the next report, not this one.
    for (const auto& reaction : std::vector(reactions_))
        if (reaction.owner) reaction.run();
}

LevelOutcome& LevelOutcome::of(Engine& engine) { return engine.service<LevelOutcome>(); }

void LevelOutcome::startLevel() {
    liveZombies = kills = coinsEarned = pointsEarned = 0;
    failReason = FailReason::None;
}

void LevelOutcome::zombieKilled(bool headShot) {
    --liveZombies;
    ++kills;
    coinsEarned += kKillReward;
    coins::add(engine_.prefs(), kKillReward);
    const int points = headShot ? kHeadShotKillPoints : kKillPoints;
    pointsEarned += points;
    auto* data = static_cast<GameData*>(engine_.asset(GameData::kClassName));
    if (!data) return;
    // Capping before adding avoids int overflow: a head shot at kMaxScore - 5 first drops to
    // kMaxScore - 20, then lands on kMaxScore.
    data->TotalScores = std::min(data->TotalScores, kMaxScore - points) + points;
    saveProgress(engine_.prefs(), *data);
}

void LevelOutcome::hideFire() {
    noteFailReason(FailReason::Caught);
    fireHidden.fire();
}

void LevelOutcome::fail(FailReason why) {
    noteFailReason(why);
    failed.fire();
}

void LevelOutcome::noteFailReason(FailReason why) {
    // The first cause stands: after hideFire, a later TimeUp leaves it Caught.
    if (failReason == FailReason::None) failReason = why;
}

} // namespace sr
