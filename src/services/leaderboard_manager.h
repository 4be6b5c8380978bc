#pragma once
// The main menu's leaderboard panel: rebuilds its rows, highest score first,
// whenever the backend client delivers the leaderboard, and then fires
// ReadyToShow (the scene binds it to the menu, which unlocks its leaderboard
// button). A panel that registers after a delivery gets the last rows at once.
// Rows of the player's neighbours are ranked by their place on the board, the
// others by their place in the panel.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/operations.h"
#include "platform/core/template.h"
#include "services/backend/player_data.h"

namespace sr {

class LeaderboardManager : public Behaviour {
    SR_CLASS(LeaderboardManager)
public:
    enum Platform { iOS = 0, Android = 1 };

    static Ref<LeaderboardManager> Instance;

    Ref<SceneObject> Parent; // holds the rows; its parent carries the scroll view
    TemplateRef Tab;         // one row: child 1 rank, 2 name, 3 score; icons "GooglePlay", "GameCenter"
    std::vector<Ref<SceneObject>> _tabs;
    int SetLeaderboardPlayer = 100;
    int RuntimePlatform = Android;
    Ref<SceneObject> LeaderBoardPannel;
    Ref<SceneObject> LeaderBoardBg;
    std::vector<PlayerData> pd;
    EventList ReadyToShow;
    bool RankFromPosition = false; // the rows shown are the player's neighbours

    void OnLeaderboardReadyEvent(const std::string& key, const std::vector<PlayerData>& value);
    void OpenLeaderBoard();
    void CloseLeaderBoard();
    void Showfromfirst();
    void PopulateLeaderboard(const std::vector<PlayerData>& playersdata);
    void SetPlayerData(int position, const PlayerData& player);
    void DestoryTabs();
    void ShowTop25Players(const std::vector<PlayerData>& playersdata);
    void Top25PlayerList(const std::vector<PlayerData>& playersdata);

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    int rankOf(std::size_t index, const PlayerData& row) const; // 1-based
};

} // namespace sr
