/*
 * Answers which level a week offers by running a second copy of the program and reading what it
 * prints. A candidate counts only when the child finished with exit status 0 and printed an offer;
 * otherwise the reason goes to the engine's log and the caller gets none.
 */
#include "frontend/program/challenge_finder.h"

#include <regex>
#include <sstream>

#include "platform/core/engine.h"
#include "scenes/challenge_levels.h"
#include "sr_wire/child_run.h"

namespace sr {

std::optional<int> offeredCandidate(const std::string& printed) {
    static const std::regex offered(R"(candidate (\d{1,4}): offered, .*)");
    std::istringstream lines(printed);
    std::smatch m;
    // The whole line must match, so "candidate 12: offered, x" gives 12 and a line with text
    // before it is passed over. Four digits at most keep stoi in range.
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, offered)) return std::stoi(m[1]);
    return std::nullopt;
}

void installChallengeFinder(Engine& engine) {
    ChallengeLevels::of(engine).setFinder([&engine](const std::string& week) -> std::optional<int> {
        const std::string game = sr_wire::gameProgramPath();
        if (game.empty()) {
            engine.log().error("weekly challenge " + week + ": no game program to choose its level");
            return std::nullopt;
        }
        const auto run = sr_wire::runChild({game, "--headless", "--challenge", week, "--data", engine.dataDir()},
                                  {kChallengeCheckSeconds});
        if (auto candidate = run.finished && run.exitStatus == 0 ? offeredCandidate(run.out) : std::nullopt) return candidate;
        engine.log().error("weekly challenge " + week + ": its level could not be chosen (" +
                           (run.problem.empty() ? "the check offered none" : run.problem) + ")");
        return std::nullopt;
    });
}

} // namespace sr
