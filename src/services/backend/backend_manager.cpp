/*
 * Carries progress between Gdata, the local preferences and the player's account. Start-up opens
 * the outbox, restores the stored copy and logs in with the device id; a login to an existing
 * account then fetches the cloud copies. Records and names enter the outbox before they are sent,
 * a score only after a failure worth retrying, and they leave it once the server has taken or
 * finally refused them. Record writes carry the last known version, and a conflict on the game
 * data merges the server's copy before sending again. One retry sequence at a time logs in again
 * or resends the outbox.
 */
#include "services/backend/backend_manager.h"

#include <functional>

#include "platform/app/device_identity.h"
#include "platform/core/engine.h"
#include "platform/core/statics.h"
#include "services/backend/backend_stats.h"
#include "services/backend/leaderboard_delivery.h"
#include "services/backend/stored_records.h"
#include "sr_wire/display_name.h"
#include "sr_wire/wire.h"
#include "state/pref_keys.h"
#include "state/progress.h"

namespace sr {

Ref<BackendManager> BackendManager::Instance;

namespace {

const bool instanceResets = onNewRun([] { BackendManager::Instance = {}; });

const std::string kGameData = backendStatName(BackendStats::GameData);
const std::string kPurchases = backendStatName(BackendStats::InAppPurchasesData);
const std::string kTotalScore = backendStatName(BackendStats::TotalScore);

// A board page's rows, and the rows around the player: five each side of them.
constexpr int kPageRows = 100;
constexpr int kAroundMeRows = 11;

// Conflicts in a row on one key before the write waits for the next retry.
constexpr int kMaxConflictsInRow = 3;

// What the server takes as a display name; "" clears the one it has.
bool serverTakesName(const std::string& name) { return name.empty() || sr_wire::isValidDisplayName(name); }

// A reply handler that runs only while the manager lives.
template <class Arg>
std::function<void(const Arg&)> whileAlive(BackendManager& manager, std::function<void(BackendManager&, const Arg&)> handle) {
    // A reply dropped because the manager is gone also skips the outbox update, so the entry it
    // would have cleared stays there.
    return [self = Ref<BackendManager>(manager), handle = std::move(handle)](const Arg& arg) {
        if (auto* m = self.tryGet()) handle(*m, arg);
    };
}

} // namespace

BackendService& BackendManager::service() const { return engine().service<BackendService>(); }

void BackendManager::onCreated() {
    if (!Instance) Instance = *this;
    else engine().keepAcrossLoads(object());
}

// A failed outbox write is retried here, backing off, and once more at the end.
void BackendManager::onFrame() { outbox_.endOfFrame(); }

void BackendManager::onDestroyed() { outbox_.flush(); }

void BackendManager::onBeforeFirstFrame() {
    auto& log = engine().log();
    const auto& prefs = engine().prefs();
    // The outbox must be open before GetSavedSettings, which already puts a record into it. It
    // follows the preferences' access mode: a run with read-only preferences opens it read-only
    // too.
    outbox_.open(BackendOutbox::pathBeside(prefs.path()), &log,
                 prefs.readOnly() ? FileAccess::ReadOnly : FileAccess::ReadWrite);
    const auto& settings = service().settings();
    // Also needed before GetSavedSettings, since scheduleRetry does nothing while retry_ is empty.
    // The hash of the device id gives each device a repeatable number, normally different from
    // another device's.
    retry_.emplace(settings.retryFirstSeconds, settings.retryMaxSeconds,
                   static_cast<unsigned>(std::hash<std::string>{}(engine().service<Device>().identity().id)));
    // Stored progress is merged into Gdata before any login, so that the score and record sent
    // afterwards start from what this device already had.
    GetSavedSettings();
    if (!service().online() && (PC || Andriod || iOS)) log.info("Playing offline: the progress stays on this device");
    if (PC) {
        // The identity is read first because the request built next copies DeviceId, DeviceName
        // and OS. Built the other way round, the login would carry their earlier values.
        GetDeviceID_Name();
        CustomIdRquestParameterSettings();
        logIn(Provider::Custom);
    }
    if (Andriod) {
        GetDeviceID_Name();
        AndriodIdRquestParameterSettings();
        logIn(Provider::Android);
    }
    if (iOS) {
        GetDeviceID_Name();
        iOSIdRquestParameterSettings();
        logIn(Provider::IOS);
    }
}

// ---- restore ------------------------------------------------------------------

void BackendManager::GetSavedSettings() {
    auto& prefs = engine().prefs();
    // With no stored progress to restore, Gdata keeps the values it has and nothing is saved or
    // sent from here.
    if (const auto text = restoreProgress(prefs, engine().log())) UpdateDataLocally(*text, kGameData);
    if (prefs.hasKey(prefkeys::InAppPurchasesData))
        UpdateDataLocally(prefs.getString(prefkeys::InAppPurchasesData), kPurchases);
}

void BackendManager::UpdateDataLocally(const std::string& json, const std::string& key) {
    auto& log = engine().log();
    log.info("Updating Data From Server");
    if (key == kGameData) {
        const auto read = readStoredGameData(json);
        if (!read.problems.empty())
            log.warning("GameData copy: " + read.why() + (read.record ? "" : "; nothing merged"));
        // The merge is told whether a rename is still waiting in the outbox, since the stored copy
        // may then hold the name from before it. An unreadable copy yields no record, and Gdata
        // stays untouched.
        if (read.record) mergeStoredGameData(*Gdata, *read.record, outbox_.pendingName().has_value());
    } else if (key == kPurchases) {
        if (!readStoredIAPData(json)) log.warning("InAppPurchasesData copy is not an object of true/false flags");
    }
    // Runs for either key and even when nothing was merged, so each restored or fetched copy ends
    // in a local save and a cloud write of the current Gdata.
    SendGameData();
}

// ---- device and logins --------------------------------------------------------

void BackendManager::GetDeviceID_Name() {
    const auto& device = engine().service<Device>().identity();
    DeviceId = device.id;
    DeviceName = device.name;
    OS = device.os;
}

// Each desktop logs in as itself: its own device id, never one id shared by every desktop.
void BackendManager::CustomIdRquestParameterSettings() {
    customIDRequest = {"custom", DeviceId, DeviceName, OS, true, TitleID};
}

void BackendManager::AndriodIdRquestParameterSettings() {
    AndriodDeviceRequest = {"android", DeviceId, DeviceName, OS, true, TitleID};
}

void BackendManager::iOSIdRquestParameterSettings() { iOSDeviceRequest = {"ios", DeviceId, DeviceName, OS, true, TitleID}; }

// Offline there is no server to fail: no login is tried.
void BackendManager::logIn(Provider provider) {
    if (!service().online()) return;
    // The request is picked from the three prepared at start-up, so logInAgain can reuse it
    // without reading the device again.
    const DeviceLogin& request = provider == Provider::Custom    ? customIDRequest
                                 : provider == Provider::Android ? AndriodDeviceRequest
                                                                 : iOSDeviceRequest;
    service().loginWithDevice(
        request,
        whileAlive<LoginReply>(*this, [provider](BackendManager& m, const LoginReply& r) { m.onLoggedIn(provider, r); }),
        whileAlive<BackendError>(*this,
                                 [provider](BackendManager& m, const BackendError& e) { m.onLoginFailed(provider, e); }));
}

void BackendManager::logInAgain() {
    if (PC) logIn(Provider::Custom);
    if (Andriod) logIn(Provider::Android);
    if (iOS) logIn(Provider::IOS);
}

// Runs after each successful login, including those made by a retry. A new account has nothing to
// fetch, so the local record is sent at once; for an existing one the cloud copy is fetched, and
// its reply merges it and then sends the result.
void BackendManager::onLoggedIn(Provider provider, const LoginReply& reply) {
    auto& log = engine().log();
    const bool askedForName = engine().prefs().getInt(prefkeys::SetPlayerName) == 1;
    if (reply.created) {
        log.info("User Created First Time");
        _backendUserIdentifier = reply.accountId;
        if (provider == Provider::Custom) {
            if (askedForName) UpdatePlayerDisplayName();
            else log.info("HELOOOOOOOOOOOOOOO");
        } else if (provider == Provider::Android) {
            if (askedForName) {
                UpdatePlayerDisplayName();
                UpdatePlayerStat(kTotalScore, Gdata->TotalScores);
            } else {
                log.info("Poping Out Naming Pannel");
            }
        } else {
            UpdatePlayerDisplayName();
        }
        SendGameData();
    } else {
        log.info("User was Already Created");
        // These calls only start the fetches. Their replies may come after the outbox has been
        // sent below; a write with an outdated version is then settled by the conflict handling in
        // onRecordFailed.
        GetUserCustomData(kGameData);
        GetUserCustomData(kPurchases);
        if (provider == Provider::Android) {
            if (askedForName) {
                UpdatePlayerDisplayName();
                UpdatePlayerStat(kTotalScore, Gdata->TotalScores);
            } else {
                log.info("Poping Out Naming Pannel");
            }
        }
    }
    // Set before the score and leaderboard calls below, because both return at once while IsLogin
    // is false.
    IsLogin = true;
    // A new Android account sends no statistic at its first login.
    if (provider != Provider::Android || !reply.created) UpdatePlayerStat(kTotalScore, Gdata->TotalScores);
    GetLeaderboard(kTotalScore);

    // This login does the work a waiting retry would do. Stopping the sequence prevents a second
    // round of sending and lets the next failure schedule a new one.
    if (retrySequence_.valid()) stopSequence(retrySequence_);
    retrySequence_ = {};
    retry_->reset();
    // The warning is armed again only when nothing is left to send. With entries still waiting,
    // the same outage would otherwise be announced twice.
    if (outbox_.empty()) failureWarned_ = false;
    // Comes last, once the login state and the retry state are settled, so that a write failing
    // here can schedule its own retry.
    sendOutbox();
}

void BackendManager::onLoginFailed(Provider provider, const BackendError& error) {
    auto& log = engine().log();
    if (provider == Provider::Custom) {
        log.error("Custom Login Error " + error.code);
    } else {
        if (provider == Provider::Android) log.error("Andriod Login Failed");
        log.error("Error is " + error.message);
    }
    IsLogin = false;
    warnFirstFailure("Logging in", error);
    // Another login is scheduled only if something is waiting to be sent and the error may pass.
    // With an empty outbox the game plays on without a login.
    if (!outbox_.empty() && error.retryable()) scheduleRetry(error.retryAfterSeconds);
}

// ---- progress record ----------------------------------------------------------

// A name the server would refuse stays on this device: the cloud copy goes without it.
void BackendManager::SendGameData() {
    // The local save comes first and keeps the full record, so progress is stored on the device
    // whatever becomes of the cloud write.
    const auto text = saveProgress(engine().prefs(), *Gdata);
    engine().log().info(text);
    const auto cloudText = serverTakesName(Gdata->PlayerName) ? text : gameDataText(*Gdata, WithName::No);
    // A returned refusal means the request was not started and no callback will follow, so the
    // retry has to be scheduled here. Failures that come later go through onRecordFailed.
    if (auto refused = SaveUserCustomDatatoServer(kGameData, cloudText)) {
        engine().log().info(",.,.,..,.,.,., Exception././././// " + refused->message);
        scheduleRetry();
    }
}

BackendRefusal BackendManager::SaveUserCustomDatatoServer(const std::string& key, const std::string& value) {
    // Stored before any attempt to send, so a refusal or a lost connection leaves the value
    // waiting under its own request id.
    const auto& record = outbox_.putRecord(key, value);
    // One write per key on its way: its answer sends the newest value, at the version it made.
    if (writesInFlight_.count(key) && service().isLoggedIn()) return std::nullopt;
    return sendRecord(key, record);
}

int BackendManager::knownVersion(const std::string& key) const {
    auto it = knownVersions_.find(key);
    // 0 stands for a key whose version this manager has not yet learnt from a fetch, a save or a
    // conflict.
    return it == knownVersions_.end() ? 0 : it->second;
}

BackendRefusal BackendManager::sendRecord(const std::string& key, const BackendOutbox::Record& record) {
    // Copied because the outbox may hold a newer record for the key when the answer comes. The
    // answer must name the request that was sent, not the one then waiting.
    const std::string requestId = record.requestId;
    auto refused = service().updateUserData(
        {key, record.value, knownVersion(key), requestId},
        whileAlive<WriteReply>(*this, [key, requestId](BackendManager& m, const WriteReply& r) {
            m.onRecordSaved(key, requestId, r);
        }),
        whileAlive<BackendError>(*this, [key, requestId](BackendManager& m, const BackendError& e) {
            m.onRecordFailed(key, requestId, e);
        }));
    // Only an accepted request marks the key, since a refused one gets no answer to clear the mark
    // and would block later writes. The order relies on answers arriving after updateUserData has
    // returned.
    if (!refused) writesInFlight_.insert(key);
    return refused;
}

void BackendManager::onRecordSaved(const std::string& key, const std::string& requestId, const WriteReply& reply) {
    writesInFlight_.erase(key);
    // The new version is stored before anything else is sent. If value A is saved as version 8
    // while B waits, B goes out below based on 8 and does not conflict with A.
    knownVersions_[key] = reply.version;
    conflictsInRow_[key] = 0;
    // Names the request as well as the key, so that the answer for A does not count as an answer
    // for a newer B.
    outbox_.recordTaken(key, requestId);
    engine().log().info("Data Send to Backend Server Sucessfully");
    retry_->reset();
    if (outbox_.empty()) failureWarned_ = false;
    // A newer value arrived while this one was on its way.
    if (auto it = outbox_.records().find(key); it != outbox_.records().end()) sendRecord(key, it->second);
}

void BackendManager::onRecordFailed(const std::string& key, const std::string& requestId, const BackendError& error) {
    // The request is over whatever the error was. The mark must go before the merge below, or
    // SendGameData would find a write in flight and only queue the merged record.
    writesInFlight_.erase(key);
    if (error.code == sr_wire::error::kVersionConflict && error.current) {
        // The server's version is adopted even when the conflict limit is reached, so the later
        // retry starts from the newest version seen.
        knownVersions_[key] = error.current->version;
        // Conflicts 1, 2 and 3 are merged and sent again at once. The fourth makes the count 4,
        // fails the test, resets it to 0 and waits for a scheduled retry, which stops two busy
        // installs from answering each other endlessly.
        if (++conflictsInRow_[key] <= kMaxConflictsInRow) {
            mergeCloudCopy(key, *error.current);
            return;
        }
        conflictsInRow_[key] = 0;
    }
    warnFirstFailure("Cloud save of " + key, error);
    // A 401 means the login no longer counts. It is worth retrying because retryLater logs in
    // again if the service reports no login, and the outbox follows that login.
    if (error.retryable() || error.status == 401 || error.code == sr_wire::error::kVersionConflict) {
        scheduleRetry(error.retryAfterSeconds);
    } else {
        // The server will never take this value: the local copy keeps it.
        engine().log().error("Cloud save of " + key + " refused (" + error.report() + "); it stays on this device only");
        // Removed although it was not stored: left in the outbox, the refused value would be sent
        // again with each retry and keep the outbox from emptying.
        outbox_.recordTaken(key, requestId);
    }
}

// Another install wrote first: take its progress by the record's rules, then send the merge.
void BackendManager::mergeCloudCopy(const std::string& key, const StoredValue& copy) {
    if (key != kGameData) {
        // Other records have no merge rule here. The waiting value is sent again unchanged on top
        // of the version just learnt, and so replaces the server's copy.
        if (auto it = outbox_.records().find(key); it != outbox_.records().end()) sendRecord(key, it->second);
        return;
    }
    if (!copy.value.empty()) {
        const auto read = readStoredGameData(copy.value);
        if (!read.problems.empty()) engine().log().warning("Cloud GameData copy: " + read.why());
        if (read.record) mergeStoredGameData(*Gdata, *read.record, outbox_.pendingName().has_value());
    }
    // Needed even if the copy was empty or unreadable, because the conflicting write was not
    // stored. This puts a new record in the outbox and sends it with the adopted version.
    SendGameData();
}

void BackendManager::GetUserCustomData(const std::string& key) {
    // One handler serves both ways to fail: the service calls it for a late error, and the last
    // line calls it for an immediate refusal.
    auto failed = whileAlive<BackendError>(*this, [](BackendManager& m, const BackendError&) {
        m.engine().log().error("Failed to Fetch Data From Server");
    });
    auto refused = service().getUserData(
        whileAlive<UserDataReply>(*this, [key](BackendManager& m, const UserDataReply& reply) {
            // Absent and empty data are treated alike: nothing is merged and the known versions
            // stay as they are.
            if (!reply.data || reply.data->empty()) {
                m.engine().log().info("{\"playerId\":\"" + m._backendUserIdentifier + "\",\"keys\":null}");
                m.engine().log().info("Null/NO Data Fetching from Server...");
                return;
            }
            for (const auto& [name, stored] : *reply.data) {
                if (name != key) continue;
                // Only the copy merged here moves this key's version on.
                m.knownVersions_[key] = std::max(m.knownVersion(key), stored.version);
                // Must follow the version update, since this call ends in a write that carries it.
                // The maximum there guards against a slow fetch: with version 7 known and 5
                // fetched, 7 stays.
                m.UpdateDataLocally(stored.value, key);
                return;
            }
        }),
        failed);
    if (refused) failed(*refused);
}

// ---- statistic, name, leaderboard ---------------------------------------------

void BackendManager::UpdatePlayerStat(const std::string& nameOfStat, int value) {
    // Without a login the value is not queued either. For the total score that loses nothing, as
    // onLoggedIn sends the current one from Gdata.
    if (!IsLogin) return;
    auto failed = whileAlive<BackendError>(*this, [nameOfStat, value](BackendManager& m, const BackendError& e) {
        m.engine().log().error("Sending Stat Failed " + e.report());
        // These errors can pass, so the score is kept and a retry scheduled. The not_logged_in
        // code covers a service that has lost its login while IsLogin is still true. Other errors
        // clear the waiting score, as sending it again would not help.
        if (e.retryable() || e.status == 401 || e.code == "not_logged_in") {
            m.outbox_.keepBestStat(nameOfStat, value);
            m.warnFirstFailure("Sending " + nameOfStat, e);
            m.scheduleRetry(e.retryAfterSeconds);
        } else {
            m.outbox_.statTaken(nameOfStat, value);
        }
    });
    auto refused = service().updateStatistics(
        {{nameOfStat, value}},
        whileAlive<std::vector<StatValue>>(*this, [nameOfStat, value](BackendManager& m, const std::vector<StatValue>& kept) {
            int best = value;
            for (const auto& s : kept)
                if (s.name == nameOfStat) best = std::max(best, s.value);
            // The server may hold a better score than the one sent. If 80 was sent and 120 came
            // back, the outbox is told 120; if the reply lacks this statistic, it is told 80.
            m.outbox_.statTaken(nameOfStat, best);
            m.engine().log().info("Stats Updated Succesfully");
        }),
        failed);
    if (refused) failed(*refused);
}

void BackendManager::SetPlayerDisplayName() {
    engine().log().info("Setting player display name");
    UpdateTitleNameRequest = Gdata->PlayerName;
}

BackendRefusal BackendManager::UpdatePlayerDisplayName() {
    SetPlayerDisplayName();
    // Checked before the outbox is touched, so a name that cannot be accepted never becomes a
    // pending rename.
    if (!serverTakesName(UpdateTitleNameRequest)) return keepNameLocal(UpdateTitleNameRequest);
    // Stored before sending, so the rename survives a refusal. While it waits, merges are told of
    // it through pendingName.
    outbox_.setPendingName(UpdateTitleNameRequest);
    auto refused = sendDisplayName(UpdateTitleNameRequest);
    if (refused) {
        engine().log().error("Update Player Name Error " + refused->code);
        scheduleRetry();
    }
    return refused;
}

// Never sent, said once per name; a rename still waiting is dropped, as this one replaces it.
BackendRefusal BackendManager::keepNameLocal(const std::string& name) {
    if (const auto pending = outbox_.pendingName()) outbox_.nameTaken(*pending);
    BackendError refusal{sr_wire::error::kInvalidDisplayName,
                         "a display name is 1 to 32 characters, not only blanks, without control or direction characters",
                         400};
    // Compared with the last refused name only. The refusal is returned each time, but the warning
    // is written again only after a different name has been refused.
    if (name != refusedName_)
        engine().log().warning("Update Player Name Error " + refusal.code + " (" + refusal.message +
                               "); the name stays on this device");
    refusedName_ = name;
    return refusal;
}

BackendRefusal BackendManager::sendDisplayName(const std::string& name) {
    return service().updateDisplayName(
        name,
        whileAlive<DisplayNameReply>(*this, [name](BackendManager& m, const DisplayNameReply& reply) {
            // Uses the name captured with the request, since UpdateTitleNameRequest may have
            // changed by the time the reply comes.
            m.outbox_.nameTaken(name);
            m.engine().log().info("DisPlay Name Updated Sucessfully " + reply.text);
        }),
        whileAlive<BackendError>(*this, [name](BackendManager& m, const BackendError& e) {
            m.engine().log().error("Update Player Name Error " + e.code);
            if (e.retryable() || e.status == 401) {
                m.warnFirstFailure("Renaming", e);
                m.scheduleRetry(e.retryAfterSeconds);
            } else {
                m.outbox_.nameTaken(name); // a name the server refuses stays local
            }
        }));
}

void BackendManager::GetLeaderboard(const std::string& stat) {
    engine().log().info("HELOOOOOOO WORLD");
    GetLeaderboardView(stat, LeaderboardView::Top100);
}

void BackendManager::GetLeaderboardView(const std::string& stat, LeaderboardView view) {
    if (!IsLogin) return;
    // Cleared at each request and set again only on delivery, so a failed, empty or outdated reply
    // leaves it false.
    _isLeaderboardReady = false;
    wantedView_ = view;
    auto failed = whileAlive<BackendError>(*this, [](BackendManager& m, const BackendError& e) {
        m.engine().log().error("LeaderBoard Failed");
        m.engine().log().error(e.report());
    });
    const bool around = view == LeaderboardView::AroundMe;
    auto refused = service().getLeaderboard(
        {stat, around, view == LeaderboardView::ThisWeek, 0, around ? kAroundMeRows : kPageRows},
        whileAlive<LeaderboardReply>(*this, [stat, view](BackendManager& m, const LeaderboardReply& r) {
            m.deliverLeaderboard(stat, view, r);
        }),
        failed);
    if (refused) failed(*refused);
}

void BackendManager::deliverLeaderboard(const std::string& stat, LeaderboardView view, const LeaderboardReply& reply) {
    // If Top100 is requested and then ThisWeek, wantedView_ is ThisWeek, and a late Top100 reply
    // ends here without replacing the newer tab's rows.
    if (view != wantedView_) return; // the player has moved to another tab
    // Only a missing list counts as empty here. A list that is present but has no rows is still
    // delivered, with the ready flag set.
    if (!reply.entries) {
        engine().log().info("Leader Board is Empty");
        return;
    }
    std::vector<PlayerData> rows;
    for (const auto& e : *reply.entries) rows.push_back({e.displayName, e.accountId, e.position, e.score, e.origination});
    _isLeaderboardReady = true;
    if (view == LeaderboardView::Top100) lastRows_ = rows;
    engine().service<LeaderboardDelivery>().deliver(stat, view, rows);
}

// ---- outbox and retries ---------------------------------------------------------

void BackendManager::sendOutbox() {
    // Copies: sending changes the outbox.
    const auto records = outbox_.records();
    // The scores are copied up front for the same reason as the records: an immediate refusal
    // inside UpdatePlayerStat can change the outbox during the loop.
    const auto stats = outbox_.stats();
    for (const auto& [key, record] : records)
        if (!writesInFlight_.count(key)) sendRecord(key, record);
    // A waiting total score may be older than Gdata. With 300 waiting and 450 reached since, 450
    // is sent; other statistics go out as they were stored.
    for (const auto& [name, value] : stats)
        UpdatePlayerStat(name, name == kTotalScore ? std::max(value, Gdata->TotalScores) : value);
    if (const auto name = outbox_.pendingName()) sendDisplayName(*name);
}

void BackendManager::warnFirstFailure(const std::string& what, const BackendError& error) {
    // One outage can fail a login, a save and a score in turn. Only the first is reported as a
    // warning, until a login or a save finds the outbox empty and clears the flag.
    if (failureWarned_) return;
    failureWarned_ = true;
    engine().log().warning(what + " failed (" + error.report() +
                           "); kept on this device and sent again when the server is reachable");
}

void BackendManager::scheduleRetry(double retryAfterSeconds) {
    // Failures arriving while a retry is waiting join it: no second sequence starts, the backoff
    // does not advance and their requested delay is not used.
    if (!service().online() || retrySequence_.valid() || !retry_) return;
    retrySequence_ = startSequence(retryLater(retry_->next(retryAfterSeconds)));
}

// On the unscaled clock: a paused game still gets its progress to the server.
Sequence BackendManager::retryLater(double seconds) {
    co_await waitRealtime(seconds);
    // Cleared before sending, because a valid sequence makes scheduleRetry return. If this attempt
    // fails too, the next retry could otherwise not be scheduled.
    retrySequence_ = {};
    // Logging in is enough in the first case, as onLoggedIn sends the outbox itself.
    if (!service().isLoggedIn()) logInAgain();
    else sendOutbox();
}

void BackendManager::inspect(Inspector& in) {
    in.field("UserName", UserName);
    in.field("UserPassword", UserPassword);
    in.field("TitleID", TitleID);
    in.field("PC", PC);
    in.field("Andriod", Andriod);
    in.field("iOS", iOS);
    in.field("IsLogin", IsLogin);
    in.field("DeviceId", DeviceId);
    in.field("DeviceName", DeviceName);
    in.field("OS", OS);
    in.field("_playerName", _playerName);
    in.field("_backendUserIdentifier", _backendUserIdentifier);
    in.field("_isLeaderboardReady", _isLeaderboardReady);
    in.field("UpdateTitleNameRequest", UpdateTitleNameRequest);
    in.operation("SendGameData", [this] { SendGameData(); });
    in.operation("UpdatePlayerDisplayName", [this] { UpdatePlayerDisplayName(); });
    // The function type is spelled out so that the operation takes a string argument, here the
    // statistic to fetch; a plain lambda does not state that type to inspect's caller.
    in.operation("GetLeaderboard", std::function<void(const std::string&)>([this](const std::string& s) { GetLeaderboard(s); }));
    in.operation("GetUserCustomData",
                 std::function<void(const std::string&)>([this](const std::string& s) { GetUserCustomData(s); }));
}

} // namespace sr
