#pragma once
// How a running game learns the week's challenge level. The marksman's check
// needs an engine of its own, so another copy of the program runs it
// (--headless --challenge WEEK) and says which candidate the week offers;
// the frame waits for it, as a headless run's backend calls are waited for.
#include <optional>
#include <string>

namespace sr {

class Engine;

inline constexpr double kChallengeCheckSeconds = 300;

void installChallengeFinder(Engine& engine);
// The candidate a --challenge run's output offers; none when it offers none.
std::optional<int> offeredCandidate(const std::string& printed);

} // namespace sr
