/*
 * Keeps one receiver, the latest registered, and passes rows straight to it; without a live owner
 * they are dropped, not stored.
 */
#include "services/backend/leaderboard_delivery.h"

namespace sr {

void LeaderboardDelivery::receiveWith(const Behaviour& owner, Take take) {
    owner_ = owner;
    take_ = std::move(take);
}

void LeaderboardDelivery::deliver(const std::string& stat, LeaderboardView view, const std::vector<PlayerData>& rows) {
    if (owner_.tryGet() && take_) take_(stat, view, rows);
}

} // namespace sr
