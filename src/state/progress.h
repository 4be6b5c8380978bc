#pragma once
// The progress record on this device: its stored JSON form (the account's
// user data holds the same form), the reader that takes the members that fit
// (a number out of range at the nearest end of its range), the merge of a
// stored copy into the live record, and the local save and restore under the
// preference "GameData". Saving here never waits for, or depends on, a
// network client.
#include <optional>
#include <string>
#include <vector>

#include "state/game_data.h"

namespace sr {

class Log;
class PreferenceStore;

// The members a merge may take; absent ones were missing, null or of the wrong type.
struct StoredGameData {
    std::optional<int> LevelCompleted;
    std::optional<int> TotalScores;
    std::optional<bool> SetPlayerName;
    std::optional<std::string> PlayerName;
};

struct StoredRead {
    std::optional<StoredGameData> record; // nothing when the text is not a JSON object
    std::vector<std::string> problems;    // members left out or read at the nearest value, and why
    // The problems as one line, "; " between them.
    std::string why() const;
};

// Members in field order; an empty name is written as null, so a copy made
// before any name was chosen never empties a name chosen elsewhere. Without
// the name, PlayerName is null too.
enum class WithName { Yes, No };
std::string gameDataText(const GameData& data, WithName withName = WithName::Yes);
StoredRead readStoredGameData(const std::string& text);
// Larger levels and scores win, SetPlayerName is only ever raised, a present
// name replaces the live one unless keepLiveName (a rename not yet sent).
void mergeStoredGameData(GameData& live, const StoredGameData& stored, bool keepLiveName);

// Stores the record's text under "GameData" and returns it.
std::string saveProgress(PreferenceStore& prefs, const GameData& data);
// The stored text to merge at start, if any. Text that is not a progress
// record is first kept aside as "GameData.corrupt-N" (one warning), so the
// save that follows never overwrites the only local copy unseen.
std::optional<std::string> restoreProgress(PreferenceStore& prefs, Log& log);

} // namespace sr
