/*
 * Each public function hands one shared helper a name for the log, the counter to raise and the
 * call to run on the client. The helper needs a current Engine, which supplies both the counters
 * and the log.
 */
#include "services/backend/backend_seam.h"

#include "platform/core/engine.h"
#include "services/backend/backend_manager.h"
#include "services/backend/backend_stats.h"

namespace sr {

namespace {

template <class Call>
void toBackend(const char* name, int BackendCalls::*counter, Call call) {
    Engine& engine = Engine::current();
    // Counted before the client is looked up, so a call that finds no client or throws still
    // counts.
    ++(engine.service<BackendCalls>().*counter);
    auto* backend = BackendManager::Instance.tryGet();
    if (!backend) {
        engine.log().info(std::string("No backend client for ") + name);
        return;
    }
    // A failing client call ends here as an error in the log.
    try {
        call(*backend);
    } catch (const std::exception& e) {
        engine.log().error(std::string("Backend ") + name + " failed: " + e.what());
    }
}

} // namespace

void sendGameDataToBackend() {
    toBackend("SendGameData", &BackendCalls::sendGameData, [](BackendManager& b) { b.SendGameData(); });
}

// A refusal (no login yet) is the client's to log and retry; the caller goes on.
void updatePlayerDisplayNameOnBackend() {
    toBackend("UpdatePlayerDisplayName", &BackendCalls::updatePlayerDisplayName,
              [](BackendManager& b) { b.UpdatePlayerDisplayName(); });
}

void getLeaderboardViewFromBackend(LeaderboardView view) {
    toBackend("GetLeaderboardView", &BackendCalls::getLeaderboardView, [view](BackendManager& b) {
        b.GetLeaderboardView(backendStatName(BackendStats::TotalScore), view);
    });
}

} // namespace sr
