/*
 * Settles a week's challenge by letting the marksman play generated candidates and holding each
 * result against three rules. chooseChallenge fixes the date, offers a candidate to the game and
 * hands it to trialOf, which fills a report row until a rule is broken. The first candidate
 * without a refusal ends the search, and runChallenge turns the choice into text and an exit
 * status.
 */
#include "frontend/autoplay/challenge_check.h"

#include "frontend/autoplay/autoplay_run.h"
#include "platform/core/wall_date.h"
#include "scenes/challenge_level.h"
#include "scenes/challenge_levels.h"
#include "sr_wire/iso_week.h"
#include "state/weekly_challenge.h"

namespace sr {

namespace {

std::optional<std::string> idleRefusal(const LevelReportRow& row) {
    // Also guards the line below, which reads firstCatch and needs it to be set.
    if (row.idle.completed || !row.idle.firstCatch) return "nobody shooting does not lose it to a catch";
    // A catch exactly at the end is refused too: with a countdown of 60, one at 59.9 passes and
    // one at 60.0 does not.
    if (*row.idle.firstCatch >= row.countdown) return "nobody shooting is caught only after the countdown";
    return std::nullopt;
}

std::optional<std::string> watchedRefusal(const LevelReportRow& row) {
    if (row.watchedOnly.completed) return "shooting only the watched zombie wins it";
    return std::nullopt;
}

std::optional<std::string> marksmanRefusal(const LevelReportRow& row) {
    const auto margin = row.margin();
    if (!margin) return "the marksman loses it";
    // Both ends of the band pass. The test uses the exact value while the text rounds to a tenth,
    // so 4.96 is refused yet printed as 5.0.
    if (*margin < kLeastChallengeMargin || *margin > kMostChallengeMargin)
        return "the marksman's margin " + seconds(*margin) + " s lies outside " + seconds(kLeastChallengeMargin) +
               " to " + seconds(kMostChallengeMargin) + " s";
    return std::nullopt;
}

// The level report's three plays, the marksman's first: most candidates that
// fail, fail there, and are refused without the other two.
ChallengeTrial trialOf(Marksman& marksman, const std::string& week, int candidate) {
    // Built here for its hash and countdown only; the plays go through the game's own menu, so the
    // caller must have offered this same week and candidate first.
    const LevelData level = generateChallengeLevel(week, candidate);
    ChallengeTrial trial{candidate, levelHash(level), {}, {}};
    auto& row = trial.row;
    row.level = kChallengeLevel;
    row.countdown = level.levelTime;
    row.played = marksman.play(kChallengeLevel, Trigger::Shoot);
    // The assignment inside the condition is intended: it stores the reason and leaves when there
    // is one.
    if ((trial.refusal = marksmanRefusal(row))) return trial;
    row.idle = marksman.play(kChallengeLevel, Trigger::HoldFire);
    if ((trial.refusal = idleRefusal(row))) return trial;
    row.watchedOnly = marksman.play(kChallengeLevel, Trigger::WatchedOnly);
    trial.refusal = watchedRefusal(row);
    return trial;
}

} // namespace

std::optional<std::string> challengeRefusal(const LevelReportRow& row) {
    // Needs a row with all three plays filled in. The idle rule comes first here and the
    // marksman's rule first in trialOf, so a row that breaks several may get a different reason.
    if (auto why = idleRefusal(row)) return why;
    if (auto why = watchedRefusal(row)) return why;
    return marksmanRefusal(row);
}

ChallengeChoice chooseChallenge(Engine& engine, const std::string& week) {
    ChallengeChoice choice{week, {}};
    const auto parsed = sr_wire::parseIsoWeek(week);
    // An unreadable week returns no trials, which counts as nothing offered and makes runChallenge
    // return 1.
    if (!parsed) return choice;
    engine.service<WallDate>().fix(sr_wire::isoWeekStart(*parsed) + kThursdayNoon);
    Marksman marksman(engine);
    for (int candidate = 0; candidate < kChallengeCandidates && !choice.offered(); ++candidate) {
        ChallengeLevels::of(engine).offer(week, candidate);
        choice.trials.push_back(trialOf(marksman, week, candidate));
    }
    return choice;
}

std::string challengeText(const ChallengeChoice& choice, bool report) {
    std::string text = "weekly challenge " + choice.week + "\n";
    for (const auto& t : choice.trials)
        text += "candidate " + std::to_string(t.candidate) + ": " + (t.refusal ? "refused, " + *t.refusal : "offered") +
                ", level " + t.levelHash + "\n";
    if (!choice.offered()) text += "no candidate is offered\n";
    else if (report) text += reportTable({choice.trials.back().row});
    return text;
}

int runChallenge(Engine& engine, const std::string& week, bool report, const Console& console) {
    if (!bootToMainMenu(engine)) return 1;
    const auto choice = chooseChallenge(engine, week);
    console.out << challengeText(choice, report) << std::flush;
    return choice.offered() ? 0 : 1;
}

} // namespace sr
