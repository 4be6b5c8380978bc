#pragma once
// The weekly challenge's own check, with the level report's measures: a week
// offers the first candidate that is lost to a catch before its countdown
// when nobody shoots, lost when only the watched zombie is shot, and won by
// the marksman with a margin inside the band. Candidates are tried in order,
// so every machine offers the same one.
#include <optional>
#include <string>
#include <vector>

#include "frontend/autoplay/console.h"
#include "frontend/autoplay/level_report.h"
#include "platform/core/engine.h"

namespace sr {

inline constexpr double kLeastChallengeMargin = 5.0;
inline constexpr double kMostChallengeMargin = 25.0;
inline constexpr int kChallengeCandidates = 16;

// Why the candidate's row fails the measures; none when it passes.
std::optional<std::string> challengeRefusal(const LevelReportRow& row);

struct ChallengeTrial {
    int candidate = 0;
    std::string levelHash;
    LevelReportRow row; // a refused candidate's plays stop at the first measure it breaks
    std::optional<std::string> refusal;
};

struct ChallengeChoice {
    std::string week;
    std::vector<ChallengeTrial> trials; // the last one is offered, unless none passed
    bool offered() const { return !trials.empty() && !trials.back().refusal; }
};

// On a booted game: fixes the wall date inside the week and lets the marksman
// play candidates through the main menu's challenge button until one passes.
ChallengeChoice chooseChallenge(Engine& engine, const std::string& week);

// "candidate K: offered, level HASH" or "...: refused, REASON", one line
// each, under the week's line; with the report, the offered level's row.
std::string challengeText(const ChallengeChoice& choice, bool report);

// --challenge WEEK [--report]: the choice on out; 0 when a level is offered, 1 otherwise.
int runChallenge(Engine& engine, const std::string& week, bool report, const Console& console = {});

} // namespace sr
