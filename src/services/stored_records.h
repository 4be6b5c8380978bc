#pragma once
// The stored JSON forms of the progress record and the purchase flags, as
// written to the preference store and to the account's user data, and the
// merge of a stored progress record into the live one. A reader takes only
// the members it knows, and only when they have the right type and range; a
// member that does not fit is left out and named in the problems.
#include <optional>
#include <string>
#include <vector>

#include "state/game_data.h"
#include "state/iap_data.h"

namespace sr {

// The members a merge may take; absent ones were missing, null or unfit.
struct StoredGameData {
    std::optional<int> LevelCompleted;
    std::optional<int> TotalScores;
    std::optional<bool> SetPlayerName;
    std::optional<std::string> PlayerName;
};

struct StoredRead {
    std::optional<StoredGameData> record; // nothing when the text is not a JSON object
    std::vector<std::string> problems;    // members left out, and why
};

// Members in field order; an empty name is written as null, so a copy made
// before any name was chosen never empties a name chosen elsewhere.
std::string gameDataText(const GameData& data);
StoredRead readStoredGameData(const std::string& text);
// Larger levels and scores win, SetPlayerName is only ever raised, a present
// name replaces the live one unless keepLiveName (a rename not yet sent).
void mergeStoredGameData(GameData& live, const StoredGameData& stored, bool keepLiveName);

// The purchase flags; nothing when the text is not an object of booleans.
std::optional<IAPData> readStoredIAPData(const std::string& text);

} // namespace sr
