/*
 * Converts between preference text and maps of ints and strings. Parsing first judges the text as
 * a whole, and a failure there returns the reason with values untouched. After that each entry is
 * judged alone, and a bad one costs only a note. Results gather in a local that replaces values at
 * the end, so the caller sees either the old contents or a finished new set.
 */
#include "platform/prefs/preference_file.h"

#include <climits>

#include "platform/text/json_text.h"

namespace sr {

namespace {

// One value the reader cannot use costs that value, never the file.
std::string skipped(const std::string& key, const nlohmann::json& value, const char* expected) {
    constexpr std::size_t kShown = 40; // a whole object could be megabytes
    // Dumped as pure ASCII, so the cut below can fall on any byte without splitting a character.
    auto shown = value.dump(-1, ' ', true);
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    return "preference \"" + key + "\" holds " + shown + ", not " + expected + "; skipped, its default is used";
}

} // namespace

std::optional<std::string> parsePreferences(const std::string& text, PreferenceValues& values,
                                            std::vector<std::string>& notes) {
    using nlohmann::json;
    std::string error;
    const auto parsed = parseJsonText(text, error);
    if (!parsed) return error;
    const json& doc = *parsed;
    if (!doc.is_object()) return "top level is not an object";
    // A missing section reads as an empty object; one that is present with another type comes
    // through as it is and is refused below.
    const auto ints = doc.value("ints", json::object());
    const auto strings = doc.value("strings", json::object());
    if (!ints.is_object() || !strings.is_object()) return "ints or strings is not an object";
    PreferenceValues read;
    for (const auto& [key, v] : ints.items()) {
        // Judged by JSON type, not by value: 3.0 is a float and is skipped.
        if (!v.is_number_integer()) {
            notes.push_back(skipped(key, v, "an int"));
            continue;
        }
        // Unsigned beyond the signed range reads as the largest int either way.
        const long long wide = v.is_number_unsigned() && v.get<unsigned long long>() > LLONG_MAX
                                   ? LLONG_MAX
                                   : v.get<long long>();
        const int clamped = wide > INT_MAX ? INT_MAX : wide < INT_MIN ? INT_MIN : static_cast<int>(wide);
        // 3000000000 is read as 2147483647 and noted, while 2147483647 itself equals wide and
        // passes without a note.
        if (clamped != wide)
            notes.push_back("preference \"" + key + "\" holds " + v.dump() + ", outside the int range; read as " +
                            std::to_string(clamped));
        read.ints[key] = clamped;
    }
    for (const auto& [key, v] : strings.items()) {
        if (!v.is_string()) {
            notes.push_back(skipped(key, v, "a string"));
            continue;
        }
        read.strings[key] = v.get<std::string>();
    }
    values = std::move(read);
    return std::nullopt;
}

// The json object keeps its keys sorted, so equal values give equal text.
std::string formatPreferences(const PreferenceValues& values) {
    nlohmann::json doc = nlohmann::json::object();
    doc["ints"] = values.ints;
    doc["strings"] = values.strings;
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace sr
