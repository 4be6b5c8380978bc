/*
 * Builds the argument checks that scenario commands share. Each function returns a Check that
 * gives nothing for a good line or the reason it is refused, and the stricter ones run a simpler
 * check first, so later steps can use the words without testing them again.
 */
#include "frontend/scenario/argument_checks.h"

#include <cmath>

namespace sr {

Check words(std::size_t min, std::size_t max) {
    // Captured by value, because the check outlives this call.
    return [=](const ScenarioLine& l) { return needWords(l, min, max); };
}

Check intArgs(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        // The count comes first, so a missing word is reported as such.
        if (auto r = needWords(l, count, count)) return r;
        for (const auto& w : l.words)
            if (!asInt(w)) return "expects a whole number, got \"" + w + "\"";
        return std::nullopt;
    };
}

Check numberArg(bool positive) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, 1, 1)) return r;
        const auto v = asNumber(l.words[0]);
        // Infinity and NaN are refused too, as they would slip through or upset later comparisons.
        if (!v || !std::isfinite(*v)) return "expects a number, got \"" + l.words[0] + "\"";
        // Despite the flag's name, 0 passes.
        if (positive && *v < 0) return "expects a number of 0 or more";
        return std::nullopt;
    };
}

Check intInRange(long min, long max, const std::string& what) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = intArgs(1)(l)) return r;
        // Safe to dereference, since intArgs(1) has parsed the word. Both bounds are allowed: with
        // 1 to 10, 10 passes and 11 is refused.
        const long v = *asInt(l.words[0]);
        if (v < min || v > max)
            return "expects " + what + " from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                   l.words[0];
        return std::nullopt;
    };
}

Check secondsWithinADay() {
    return [](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = numberArg(true)(l)) return r;
        // Exactly a day still passes.
        if (*asNumber(l.words[0]) > kDayOfSeconds)
            return "expects at most " + formatNumber(kDayOfSeconds) + " seconds (a day), got " + l.words[0];
        return std::nullopt;
    };
}

Check boolLast(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, count, count)) return r;
        // Only the last word is tested, and count must be at least 1 for there to be one.
        if (l.words.back() != "true" && l.words.back() != "false") return "expects true or false";
        return std::nullopt;
    };
}

Check textAfter(std::size_t count) {
    return [=](const ScenarioLine& l) -> std::optional<std::string> {
        if (auto r = needWords(l, count, 1000)) return r;
        // The text after the first count words is judged as a whole, spaces included.
        return textProblem(l.restAfter(count));
    };
}

} // namespace sr
