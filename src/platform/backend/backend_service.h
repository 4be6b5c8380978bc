#pragma once
// The backend service's client SDK: device login, display name, user data,
// statistics and the leaderboard of sniper-rescue-server. Every call returns at
// once; its success or failure handler runs later on the main thread, between
// frames. Calls other than login are refused while no player is logged in: the
// refusal is returned to the caller at once and no handler runs. Replies are
// checked (types and ranges) before any handler sees them; a reply that does
// not fit fails with the code "bad_reply".
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/backend_settings.h"
#include "platform/backend/backend_worker.h"

namespace sr {

class Engine;

struct StoredValue {
    std::string value{};
    int version = 0;
};

struct BackendError {
    std::string code{};    // the server's error code, "connection_failed" or "bad_reply"
    std::string message{};
    int status = 0;      // HTTP status; 0 when the server was not reached
    double retryAfterSeconds = 0.0;
    std::optional<StoredValue> current = std::nullopt; // a version conflict's current copy

    // Worth sending again later: the server was unreachable, busy or failing.
    bool retryable() const { return status == 0 ? code == "connection_failed" : status == 429 || status >= 500; }
    // "code: message", the text form of the error report.
    std::string report() const;
};
using BackendRefusal = std::optional<BackendError>;

struct DeviceLogin {
    std::string provider{}; // "custom", "android" or "ios"
    std::string deviceId{};
    std::string deviceName{};
    std::string os{};
    bool create = true;
    std::string titleId{};
};

struct LoginReply {
    std::string accountId{};
    bool created = false;
};

struct DisplayNameReply {
    std::optional<std::string> displayName{};
    std::string text{}; // the reply as sent
};

struct UserDataReply {
    std::optional<std::map<std::string, StoredValue>> data{}; // absent when the reply carries none
};

struct UserDataWrite {
    std::string key{};
    std::string value{};
    int expectedVersion = 0; // 0: create only
    std::string requestId{};   // the same id for a resend of the same write
};

struct WriteReply {
    std::string key{};
    int version = 0;
};

struct StatValue {
    std::string name{};
    int value = 0;
};

struct LeaderboardEntry {
    int position = 0;
    std::string accountId{};
    std::optional<std::string> displayName{};
    int score = 0;
    std::string origination{}; // empty when the profile carries none
};

// Which rows of a statistic's board a read asks for.
struct BoardRead {
    std::string stat{};
    bool aroundMe = false; // the caller's neighbours, the caller among them, instead of a page
    bool weekly = false;   // this ISO week's board (UTC) instead of all time
    int start = 0;         // a page's first position (0-based)
    int count = 100;       // a page's rows, or the rows around the caller
};

struct LeaderboardReply {
    std::optional<std::vector<LeaderboardEntry>> entries{}; // absent when the reply carries no list
    int total = 0;
};

// A weekly challenge's score with the replay that gives it (the file's bytes).
struct ChallengeUpload {
    std::string week{};
    int score = 0;
    std::string replay{};
};

struct ChallengeUploadReply {
    std::string id{};     // to ask how its check went
    std::string status{}; // "pending" until the server has re-run the replay
};

template <class T>
using BackendDone = std::function<void(const T&)>;
using BackendFailed = std::function<void(const BackendError&)>;

inline constexpr const char* kNotLoggedInMessage = "Must be logged in to call this method";

class BackendService {
public:
    explicit BackendService(Engine& engine);

    // Talk to the server at settings.url. Replaces any earlier connection:
    // calls not answered yet fail with "connection_failed" through their handlers.
    void connect(const BackendSettings& settings);
    // Talk through an exchange of the caller's (tests).
    void connect(const BackendSettings& settings, HttpExchange exchange);
    // Play offline: every call fails with "connection_failed" and is not worth retrying.
    void connectOffline(const BackendSettings& settings = {});
    bool online() const { return online_; }
    const BackendSettings& settings() const { return settings_; }

    void loginWithDevice(const DeviceLogin& login, BackendDone<LoginReply> done, BackendFailed failed);
    bool isLoggedIn() const { return !token_.empty(); }
    void logout() {
        token_.clear();
        accountId_.clear();
    }
    // The account the last login gave, "" before one.
    const std::string& accountId() const { return accountId_; }

    BackendRefusal updateDisplayName(const std::string& name, BackendDone<DisplayNameReply> done, BackendFailed failed);
    BackendRefusal getUserData(BackendDone<UserDataReply> done, BackendFailed failed);
    BackendRefusal updateUserData(const UserDataWrite& write, BackendDone<WriteReply> done, BackendFailed failed);
    BackendRefusal updateStatistics(const std::vector<StatValue>& stats, BackendDone<std::vector<StatValue>> done,
                                    BackendFailed failed);
    BackendRefusal getLeaderboard(const BoardRead& read, BackendDone<LeaderboardReply> done, BackendFailed failed);
    // Sent as the level's replay is written, so its reply falls in the
    // session's later replays only; a playback sends it as the run did.
    BackendRefusal submitChallengeScore(const ChallengeUpload& upload, BackendDone<ChallengeUploadReply> done,
                                        BackendFailed failed);

    // Headless runs: every call is answered within the frame that made it
    // (before its posted work runs; calls made by reply handlers in the next
    // one), as a fixed clock makes time repeat, so a run prints the same log
    // frame for frame. Off by default: then the frame never waits on the network.
    void setLockstep(bool on) { lockstep_ = on; }
    // A replay's replies reach the game on the frames they reached it in the
    // run: the n-th reply (from 0) waits for frame dueFrame(n). Before any call.
    void paceReplies(std::function<long(std::size_t)> dueFrame) { pacing_ = std::move(dueFrame); }

    // Calls sent whose handlers have not run yet.
    int outstanding() const { return worker_ ? worker_->outstanding() : 0; }
    // Blocks until every call sent has its reply waiting for the next frame.
    bool waitAnswered(double seconds) { return !worker_ || worker_->waitAnswered(seconds); }

private:
    template <class T>
    void send(HttpCall call, std::function<std::optional<T>(const std::string&)> parse, BackendDone<T> done,
              BackendFailed failed);
    BackendRefusal refusedBeforeLogin() const;
    void use(const BackendSettings& settings, HttpLink link, bool online);
    // Any thread: the reply handler to the main thread, at its frame when paced.
    void deliver(std::function<void()> handler);
    void postAt(long frame, std::function<void()> handler);

    Engine& engine_;
    BackendSettings settings_;
    std::unique_ptr<BackendWorker> worker_;
    bool online_ = false;
    bool lockstep_ = false;
    std::function<long(std::size_t)> pacing_;
    std::atomic<std::size_t> repliesPosted_{0};
    std::string token_{};
    std::string accountId_{};
};

} // namespace sr
