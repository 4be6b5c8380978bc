#pragma once
// One leaderboard row as the backend client builds it and the panel shows it.
#include <optional>
#include <string>

namespace sr {

struct PlayerData {
    std::optional<std::string> DisplayName; // none when the player never chose one
    std::string PlayerBackendId;
    int Position = 0;
    int Score = 0;
    std::string origination; // the login provider the service reports, e.g. "GooglePlay"
};

} // namespace sr
