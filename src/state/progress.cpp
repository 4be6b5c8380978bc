/*
 * Turns the progress record into JSON text and back, and keeps that text in the preferences.
 * Reading goes in two steps: readStoredGameData checks each member by itself and gathers problems,
 * then mergeStoredGameData takes what was found into the live record. restoreProgress has to come
 * before the first saveProgress, which replaces the stored text without looking at it.
 */
#include "state/progress.h"

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "state/game_manager.h"
#include "state/pref_keys.h"

namespace sr {

namespace {

using nlohmann::json;

// One past the last level: completing level 10 stores 11.
constexpr int kMaxLevelCompleted = kLevelCount + 1;

// A whole number outside 0..max means the nearest end of the range (a stored
// 12 opens every level, as 11 does), said once among the problems; a value
// of another type is left out.
std::optional<int> whole(const json& doc, const char* key, std::int64_t max, std::vector<std::string>& problems) {
    if (!doc.contains(key) || doc.at(key).is_null()) return std::nullopt;
    const auto& v = doc.at(key);
    // Judged by the JSON type, not the value: 3.0 is parsed as a floating-point number and so is
    // left out.
    if (!v.is_number_integer()) {
        problems.push_back(std::string(key) + " is not a whole number, left out");
        return std::nullopt;
    }
    // The parser holds non-negative integers as unsigned, so each kind is compared in its own
    // type. Read as signed, a number past the int64 maximum could turn negative and end up as 0
    // instead of max.
    const bool above = v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                                              : v.get<std::int64_t>() > max;
    const bool below = !v.is_number_unsigned() && v.get<std::int64_t>() < 0;
    if (!above && !below) return static_cast<int>(v.get<std::int64_t>());
    // A TotalScores of -3 gives 0 and one problem line. The result fits an int because both
    // callers pass a max within int range.
    const std::int64_t nearest = above ? max : 0;
    problems.push_back(std::string(key) + " " + v.dump() + " is outside 0 to " + std::to_string(max) + ", read as " +
                       std::to_string(nearest));
    return static_cast<int>(nearest);
}

} // namespace

std::string StoredRead::why() const {
    std::string text;
    for (const auto& p : problems) text += (text.empty() ? "" : "; ") + p;
    return text;
}

std::string gameDataText(const GameData& d, WithName withName) {
    // The plain json type would sort the keys by name; this one keeps the order of assignment.
    nlohmann::ordered_json doc;
    doc["LevelCompleted"] = d.LevelCompleted;
    doc["WeaponSelected"] = d.WeaponSelected;
    doc["TotalScores"] = d.TotalScores;
    doc["Coins"] = d.Coins;
    doc["Gems"] = d.Gems;
    const bool named = withName == WithName::Yes && !d.PlayerName.empty();
    doc["PlayerName"] = named ? nlohmann::ordered_json(d.PlayerName) : nlohmann::ordered_json();
    doc["SetPlayerName"] = d.SetPlayerName;
    doc["RemoveAds"] = d.RemoveAds;
    // Written compactly on one line. Invalid UTF-8 in the name is replaced rather than thrown on,
    // so an odd name cannot stop a save.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

StoredRead readStoredGameData(const std::string& text) {
    StoredRead read;
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    const auto doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        read.problems.push_back(doc.is_discarded() ? "not JSON" : "not a JSON object");
        return read;
    }
    // The record exists before its members are read, so an object with no usable member still
    // counts as one and restoreProgress does not set it aside.
    StoredGameData& r = read.record.emplace();
    r.LevelCompleted = whole(doc, "LevelCompleted", kMaxLevelCompleted, read.problems);
    r.TotalScores = whole(doc, "TotalScores", kMaxScore, read.problems);
    if (doc.contains("SetPlayerName")) {
        if (doc.at("SetPlayerName").is_boolean()) r.SetPlayerName = doc.at("SetPlayerName").get<bool>();
        else read.problems.push_back("SetPlayerName is not true or false, left out");
    }
    // Any text: whatever name this device saved comes back, whatever the server takes.
    if (doc.contains("PlayerName") && !doc.at("PlayerName").is_null()) {
        const auto& name = doc.at("PlayerName");
        if (name.is_string()) r.PlayerName = name.get<std::string>();
        else read.problems.push_back("PlayerName is not text, left out");
    }
    return read;
}

// Absent members change nothing, and merging the same copy twice gives the same result. Live level
// 4 and score 900 merged with stored 3 and 1200 give 4 and 1200.
void mergeStoredGameData(GameData& live, const StoredGameData& stored, bool keepLiveName) {
    if (stored.LevelCompleted && *stored.LevelCompleted > live.LevelCompleted) live.LevelCompleted = *stored.LevelCompleted;
    if (stored.TotalScores && *stored.TotalScores > live.TotalScores) live.TotalScores = *stored.TotalScores;
    if (stored.SetPlayerName.value_or(false)) live.SetPlayerName = true;
    if (stored.PlayerName && !keepLiveName) live.PlayerName = *stored.PlayerName;
}

std::string saveProgress(PreferenceStore& prefs, const GameData& data) {
    auto text = gameDataText(data);
    prefs.setString(prefkeys::GameData, text);
    return text;
}

std::optional<std::string> restoreProgress(PreferenceStore& prefs, Log& log) {
    if (!prefs.hasKey(prefkeys::GameData)) return std::nullopt;
    auto text = prefs.getString(prefkeys::GameData);
    if (const auto read = readStoredGameData(text); !read.record) {
        std::string aside;
        // The condition assigns aside as it tests, so the loop ends holding the first free key.
        // With ".corrupt-1" taken it stops at ".corrupt-2", and earlier copies stay untouched.
        for (int n = 1; prefs.hasKey(aside = std::string(prefkeys::GameData) + ".corrupt-" + std::to_string(n)); ++n) {}
        prefs.setString(aside, text);
        log.warning("Stored GameData is not a progress record (" + read.why() + "); kept as the preference " + aside);
    }
    // Text that failed the check is returned as well, and its original key is left in place;
    // reading it again yields no record.
    return text;
}

} // namespace sr
