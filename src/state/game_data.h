#pragma once
// The progress record: one shared asset for the run, starting from its authored values.
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace sr {

// The largest total score: what an int32 holds, on the device and on the board.
inline constexpr std::int32_t kMaxScore = 2147483647;

class GameData : public DataAsset {
    SR_CLASS(GameData)
public:
    std::int32_t LevelCompleted = 0;
    std::int32_t WeaponSelected = 0;
    std::int32_t TotalScores = 0;
    std::int32_t Coins = 0;
    std::int32_t Gems = 0;
    std::string PlayerName;
    bool SetPlayerName = false;
    bool RemoveAds = false;

    void inspect(Inspector& in) override {
        in.field("LevelCompleted", LevelCompleted);
        in.field("WeaponSelected", WeaponSelected);
        in.field("TotalScores", TotalScores);
        in.field("Coins", Coins);
        in.field("Gems", Gems);
        in.field("PlayerName", PlayerName);
        in.field("SetPlayerName", SetPlayerName);
        in.field("RemoveAds", RemoveAds);
    }
};

} // namespace sr
