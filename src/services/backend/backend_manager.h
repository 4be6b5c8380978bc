#pragma once
// The game's client of the backend service. At its start it restores the
// progress record from the preference store, logs in silently with this
// device, sends the total-score statistic and fetches the leaderboard, whose
// rows go to the registered leaderboard panel. It keeps the last rows for
// panels that register later. What the server has not taken yet (the latest
// record, the best statistic, a new name) waits in a durable outbox and is sent
// after the next login or when the server answers again. Writes carry the
// version they were read at; a conflict merges the current cloud copy by the
// record's own rules and sends again.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/backend_service.h"
#include "platform/core/behaviour.h"
#include "services/backend/backend_outbox.h"
#include "services/backend/leaderboard_view.h"
#include "services/backend/player_data.h"
#include "services/backend/retry_schedule.h"
#include "state/game_data.h"
#include "state/iap_data.h"

namespace sr {

class BackendManager : public Behaviour {
    SR_CLASS(BackendManager)
public:
    static Ref<BackendManager> Instance;

    // Kept for the scene's sake; the game ships no account name or password.
    std::string UserName;
    std::string UserPassword;
    std::string TitleID;
    bool PC = false;
    bool Andriod = false;
    bool iOS = false;
    bool IsLogin = false;
    std::string DeviceId; // this device's id as the login sends it: never the machine's own id
    std::string DeviceName;
    std::string OS;
    std::string _playerName;
    std::string _backendUserIdentifier;
    bool _isLeaderboardReady = false;
    DeviceLogin customIDRequest;
    DeviceLogin AndriodDeviceRequest;
    DeviceLogin iOSDeviceRequest;
    std::string UpdateTitleNameRequest; // the display name to send
    Ref<GameData> Gdata;
    Ref<sr::IAPData> IAPData;

    void SendGameData();
    // A refusal (no login yet) is logged and returned; the name waits in the outbox.
    // A name the server would refuse is kept on this device, said once, and never sent.
    BackendRefusal UpdatePlayerDisplayName();

    void GetSavedSettings();
    void GetDeviceID_Name();
    void CustomIdRquestParameterSettings();
    void AndriodIdRquestParameterSettings();
    void iOSIdRquestParameterSettings();
    void SetPlayerDisplayName();
    BackendRefusal SaveUserCustomDatatoServer(const std::string& key, const std::string& value);
    void GetUserCustomData(const std::string& key);
    void UpdateDataLocally(const std::string& json, const std::string& key);
    void UpdatePlayerStat(const std::string& nameOfStat, int value);
    void GetLeaderboard(const std::string& stat);
    // One tab's board, once logged in; a reply for a tab left since is dropped.
    void GetLeaderboardView(const std::string& stat, LeaderboardView view);

    // The rows of the last all-time top hundred delivered in this run, if any.
    const std::optional<std::vector<PlayerData>>& lastLeaderboard() const { return lastRows_; }
    const BackendOutbox& outbox() const { return outbox_; }

    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;
    void inspect(Inspector& in) override;

private:
    enum class Provider { Custom, Android, IOS };

    BackendService& service() const;
    void logIn(Provider provider);
    void logInAgain();
    void onLoggedIn(Provider provider, const LoginReply& reply);
    void onLoginFailed(Provider provider, const BackendError& error);
    BackendRefusal sendRecord(const std::string& key, const BackendOutbox::Record& record);
    void onRecordSaved(const std::string& key, const std::string& requestId, const WriteReply& reply);
    void onRecordFailed(const std::string& key, const std::string& requestId, const BackendError& error);
    void mergeCloudCopy(const std::string& key, const StoredValue& copy);
    BackendRefusal sendDisplayName(const std::string& name);
    BackendRefusal keepNameLocal(const std::string& name);
    void deliverLeaderboard(const std::string& stat, LeaderboardView view, const LeaderboardReply& reply);
    void sendOutbox();
    void warnFirstFailure(const std::string& what, const BackendError& error);
    void scheduleRetry(double retryAfterSeconds = 0.0);
    Sequence retryLater(double seconds);
    int knownVersion(const std::string& key) const;

    BackendOutbox outbox_;
    std::optional<RetrySchedule> retry_;
    SequenceHandle retrySequence_;
    bool failureWarned_ = false;
    std::map<std::string, int> knownVersions_; // the version of each key whose content is merged here
    std::map<std::string, int> conflictsInRow_;
    std::set<std::string> writesInFlight_;
    std::optional<std::vector<PlayerData>> lastRows_;
    LeaderboardView wantedView_ = LeaderboardView::Top100;
    std::string refusedName_; // the last name kept off the server, said once
};

} // namespace sr
