#pragma once
// Where the rest of the game hands work to the backend client: the progress
// record to send, the display name to push, the leaderboard tab to fetch. The calls go to the registered
// BackendManager; without one (a scene run on its own in a test) they are
// logged ("No backend client for SendGameData"). Every call is counted, with
// or without a client, and none throws into its caller: a menu or the
// level-complete step.
#include "services/backend/leaderboard_view.h"

namespace sr {

class Engine;

// The run's calls, for tests and scenarios to count.
struct BackendCalls {
    explicit BackendCalls(Engine&) {}
    int sendGameData = 0;
    int updatePlayerDisplayName = 0;
    int getLeaderboardView = 0;
};

void sendGameDataToBackend();
void updatePlayerDisplayNameOnBackend();
// The TotalScore board of that tab; its rows go to the leaderboard panel.
void getLeaderboardViewFromBackend(LeaderboardView view);

} // namespace sr
