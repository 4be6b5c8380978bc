#pragma once
// The preference file's JSON form: {"ints": {...}, "strings": {...}}.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sr {

struct PreferenceValues {
    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};

// The values the text holds, or the reason it is corrupt. An int outside the
// int range is clamped to it, and a value of the wrong type is left out; each
// is noted in notes.
std::optional<std::string> parsePreferences(const std::string& text, PreferenceValues& values,
                                            std::vector<std::string>& notes);
// Valid UTF-8 in, never throws; invalid sequences come out as U+FFFD.
std::string formatPreferences(const PreferenceValues& values);

} // namespace sr
