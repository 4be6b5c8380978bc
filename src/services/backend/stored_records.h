#pragma once
// The stored JSON form of the purchase flags, as the preference store and the
// account's user data keep it under "InAppPurchasesData". The progress
// record's form is the game state's own (state/progress.h).
#include <optional>
#include <string>

#include "state/iap_data.h"

namespace sr {

// The purchase flags; nothing when the text is not an object of booleans.
std::optional<IAPData> readStoredIAPData(const std::string& text);

} // namespace sr
