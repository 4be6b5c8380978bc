/*
 * Parses the purchase flags strictly by type but leniently by presence: one wrong type rejects the
 * whole text.
 */
#include "services/backend/stored_records.h"

#include <nlohmann/json.hpp>

namespace sr {

std::optional<IAPData> readStoredIAPData(const std::string& text) {
    // With exceptions turned off, malformed text comes back as a discarded value, tested next.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    IAPData flags;
    const std::pair<const char*, bool*> members[] = {{"Coins2000", &flags.Coins2000}, {"Coins5000", &flags.Coins5000},
                                                     {"Coins10000", &flags.Coins10000}, {"NoAds", &flags.NoAds}};
    for (const auto& [key, into] : members) {
        // An absent flag keeps the default that IAPData gives it.
        if (!doc.contains(key)) continue;
        if (!doc.at(key).is_boolean()) return std::nullopt;
        *into = doc.at(key).get<bool>();
    }
    return flags;
}

} // namespace sr
