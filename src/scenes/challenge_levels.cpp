/*
 * Remembers which candidate stands for each week and regenerates that week's level from it on
 * request, then appends the level to the authored ones while the challenge is being played.
 */
#include "scenes/challenge_levels.h"

#include "scenes/challenge_level.h"
#include "state/weekly_challenge.h"

namespace sr {

ChallengeLevels& ChallengeLevels::of(Engine& engine) { return engine.service<ChallengeLevels>(); }

std::optional<LevelData> ChallengeLevels::levelFor(const std::string& week) {
    auto known = known_.find(week);
    // A week with no candidate is not remembered, so the next call runs the finder again.
    if (known == known_.end() && finder_) {
        if (const auto found = finder_(week)) known = known_.emplace(week, *found).first;
    }
    if (known == known_.end()) {
        engine_.log().error("weekly challenge " + week + ": no level is offered");
        return std::nullopt;
    }
    return generateChallengeLevel(week, known->second);
}

std::vector<LevelData> playedLevels(Engine& engine) {
    auto levels = authoredLevels(engine).levels;
    // An incomplete authored set gets no challenge, which keeps the challenge's index at
    // kLevelCount whenever it is present.
    if (!playingChallenge() || levels.size() != static_cast<std::size_t>(kLevelCount)) return levels;
    if (auto challenge = ChallengeLevels::of(engine).levelFor(WeeklyChallenge::of(engine).week))
        levels.push_back(std::move(*challenge));
    return levels;
}

} // namespace sr
