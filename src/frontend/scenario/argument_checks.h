#pragma once
// Checks of a scenario line's words that command tables share, each made
// for the words a command takes.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "frontend/scenario/interpreter.h"

namespace sr {

using Check = std::function<std::optional<std::string>(const ScenarioLine&)>;

// Run lengths are bounded by a simulated day, so no line runs for ever.
constexpr long kDayOfFrames = 24L * 60 * 60 * 60;
constexpr double kDayOfSeconds = 24.0 * 60 * 60;

// From min to max words.
Check words(std::size_t min, std::size_t max);
// Exactly count whole numbers.
Check intArgs(std::size_t count);
// One finite number; 0 or more when positive.
Check numberArg(bool positive);
// A whole number from min to max.
Check intInRange(long min, long max, const std::string& what);
// Seconds from 0 to a day.
Check secondsWithinADay();
// Exactly count words, the last true or false.
Check boolLast(std::size_t count);
// Leading words, then a text that may be quoted.
Check textAfter(std::size_t count);

} // namespace sr
