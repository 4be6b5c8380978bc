#pragma once
// Where the backend client hands the leaderboard's rows: to the one panel
// that has registered to take them. The panel sits above the client, so it
// comes here rather than the client reaching up to it; once the panel's
// object is gone, nothing is called.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "services/backend/leaderboard_view.h"
#include "services/backend/player_data.h"

namespace sr {

class Engine;

class LeaderboardDelivery {
public:
    using Take = std::function<void(const std::string& stat, LeaderboardView view, const std::vector<PlayerData>& rows)>;

    explicit LeaderboardDelivery(Engine&) {}
    void receiveWith(const Behaviour& owner, Take take);
    void deliver(const std::string& stat, LeaderboardView view, const std::vector<PlayerData>& rows);

private:
    Ref<const Behaviour> owner_;
    Take take_;
};

} // namespace sr
