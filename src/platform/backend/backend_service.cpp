/*
 * Turns typed game calls into JSON requests, hands them to a worker thread and brings each reply
 * back to the main thread as a checked value or a BackendError. A call passes its refusal checks
 * and goes through send() to the worker; the reply returns through deliver() into the handler
 * send() made, which records it for the replay, parses it and picks the success or failure
 * handler. The session token ties the calls together: a login reply sets it, a new connection, a
 * logout or a 401 clears it, and calls other than login are refused without it.
 */
#include "platform/backend/backend_service.h"

#include <nlohmann/json.hpp>

#include "platform/backend/backend_replies.h"
#include "platform/core/engine.h"
#include "platform/replay/replay.h"
#include "sr_wire/base64url.h"
#include "sr_wire/wire.h"

namespace sr {

namespace {

using nlohmann::json;
namespace field = sr_wire::field;
namespace route = sr_wire::route;

// Invalid UTF-8 from a caller is replaced, never thrown into the frame.
std::string jsonText(const json& doc) { return doc.dump(-1, ' ', false, json::error_handler_t::replace); }

// For names that become part of a request path: 1 to 64 letters, digits or underscores. "level_3"
// passes; "" and "a/b" do not.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // isalnum is undefined for negative values, which a signed char gives for bytes above 127,
    // hence the cast.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

BackendError invalidArgument(const std::string& what) { return {"invalid_argument", what}; }

// A reply as a replay keeps it: a session token would let whoever reads the
// file act as the player, and a playback sends nothing, so any token serves.
ReplyRecord keptReply(const HttpReply& reply) {
    ReplyRecord kept{reply.status, reply.body, reply.failure, reply.retryAfterSeconds};
    // Parsing without exceptions gives a discarded value for a body that is not JSON; is_object()
    // is then false and the body is kept as it came.
    auto doc = json::parse(reply.body, nullptr, false);
    if (doc.is_object() && doc.contains(field::kSessionToken) && doc[field::kSessionToken].is_string()) {
        // Has to stay a non-empty string: a login reply read back from the replay puts it in
        // token_, and an empty token_ means nobody is logged in.
        doc[field::kSessionToken] = "kept-out-of-replays";
        kept.body = jsonText(doc);
    }
    return kept;
}

} // namespace

std::string BackendError::report() const { return message.empty() ? code : code + ": " + message; }

BackendService::BackendService(Engine& engine) : engine_(engine) {
    // Gives worker_ a value before the first call, since send() uses it without a check.
    connectOffline();
    // The last phase before posted work: the replies waited for here run this frame.
    // Every call ends by its deadline, so the wait ends too.
    engine_.addSystem(Phase::Contacts, [this] {
        // The extra second lets a call that runs to its full deadline still be answered: with a 10
        // s request timeout the wait gives up only after 11 s without any answer.
        if (lockstep_ && worker_) worker_->waitAnsweredEach(settings_.requestTimeoutSeconds + 1.0);
    });
}

void BackendService::connect(const BackendSettings& settings) {
    use(settings, httpLink(settings.url, {settings.connectTimeoutSeconds, settings.requestTimeoutSeconds}), true);
}

// The link gets no abort function, so replacing this connection waits for a running exchange to
// return by itself.
void BackendService::connect(const BackendSettings& settings, HttpExchange exchange) {
    use(settings, {std::move(exchange)}, true);
}

void BackendService::connectOffline(const BackendSettings& settings) {
    use(settings, {[](const HttpCall&) { return HttpReply{0, {}, "the game plays offline", 0.0}; }}, false);
}

void BackendService::use(const BackendSettings& settings, HttpLink link, bool online) {
    // Must come before worker_ is replaced: the old worker's destructor drops queued calls
    // silently, and their handlers would then never run.
    if (worker_) worker_->failPending("the game opened a new connection to the server");
    settings_ = settings;
    // A session belongs to the connection that gave it, so the player has to log in again.
    // accountId_ keeps the last login's account.
    token_.clear();
    worker_ = std::make_unique<BackendWorker>(std::move(link), [this](std::function<void()> w) { deliver(std::move(w)); });
    online_ = online;
}

// Runs on the worker's thread for answered calls and on the main thread for those failPending()
// ends, so the reply counter is atomic. Failed calls take a number too.
void BackendService::deliver(std::function<void()> handler) {
    if (!pacing_) return engine_.post(std::move(handler));
    postAt(pacing_(repliesPosted_++), std::move(handler));
}

// Posts itself again until the frame count reaches the due frame. A reply due on frame 120 and
// first run on 118 goes round again; one first run on 125 is handled at once.
void BackendService::postAt(long frame, std::function<void()> handler) {
    engine_.post([this, frame, handler = std::move(handler)]() mutable {
        if (engine_.clock().frameCount() < frame) postAt(frame, std::move(handler));
        else handler();
    });
}

template <class T>
void BackendService::send(HttpCall call, std::function<std::optional<T>(const std::string&)> parse,
                          BackendDone<T> done, BackendFailed failed) {
    // Read before the call is moved away. Login carries no token, so a 401 to a login attempt
    // leaves a session that already exists alone.
    const bool authorised = !call.bearer.empty();
    worker_->submit(std::move(call), [this, authorised, parse = std::move(parse), done = std::move(done),
                                      failed = std::move(failed)](const HttpReply& reply) {
        // Recorded before the outcome is sorted out, so failures are kept as well, in the order
        // the handlers run. The token is replaced in the copy only; the parser below still reads
        // the real body.
        engine_.service<ReplayRecorder>().reply(keptReply(reply));
        BackendError error;
        if (reply.status == 0) {
            error = {"connection_failed", reply.failure};
        } else if (reply.status >= 200 && reply.status < 300) {
            if (auto value = parse(reply.body)) {
                if (done) done(*value);
                return;
            }
            error = {"bad_reply", "the server's reply does not fit the protocol", reply.status};
        } else {
            error = replies::error(reply.status, reply.body);
            // The session is gone: later calls are refused until the next login.
            if (reply.status == 401 && authorised) token_.clear();
        }
        // Set last because each branch above replaces the whole error.
        error.retryAfterSeconds = reply.retryAfterSeconds;
        if (failed) failed(error);
    });
}

BackendRefusal BackendService::refusedBeforeLogin() const {
    if (isLoggedIn()) return std::nullopt;
    return BackendError{"not_logged_in", kNotLoggedInMessage};
}

// Needs no session and returns no refusal; the outcome comes through the handlers alone. A failed
// login leaves an earlier token in place.
void BackendService::loginWithDevice(const DeviceLogin& login, BackendDone<LoginReply> done, BackendFailed failed) {
    json body = {{field::kTitleId, login.titleId},       {field::kProvider, login.provider},
                 {field::kDeviceId, login.deviceId},     {field::kDeviceName, login.deviceName},
                 {field::kOs, login.os},                 {field::kCreate, login.create}};
    // The token stays inside the SDK; handlers get the account only.
    auto parse = [this](const std::string& text) -> std::optional<LoginReply> {
        auto reply = replies::login(text);
        if (reply) {
            // send() runs this parser just before the success handler, so that handler can already
            // make calls that need a login. The text is parsed again because LoginReply has no
            // member for the token.
            token_ = json::parse(text).at(field::kSessionToken).get<std::string>();
            accountId_ = reply->accountId;
        }
        return reply;
    };
    send<LoginReply>({"POST", route::kDeviceLogin, jsonText(body), {}}, parse, std::move(done), std::move(failed));
}

BackendRefusal BackendService::updateDisplayName(const std::string& name, BackendDone<DisplayNameReply> done,
                                                 BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    // The name is sent without a local check; the server's answer decides. Bytes that are not
    // valid UTF-8 are replaced in jsonText().
    send<DisplayNameReply>({"PUT", route::kDisplayName, jsonText({{field::kDisplayName, name}}), token_},
                           replies::displayName, std::move(done), std::move(failed));
    return std::nullopt;
}

BackendRefusal BackendService::getUserData(BackendDone<UserDataReply> done, BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    send<UserDataReply>({"GET", route::kUserData, {}, token_}, replies::userData, std::move(done), std::move(failed));
    return std::nullopt;
}

BackendRefusal BackendService::updateUserData(const UserDataWrite& write, BackendDone<WriteReply> done,
                                              BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    if (!plainName(write.key)) return invalidArgument("user data key \"" + write.key + "\"");
    // The key travels in the path, so the body holds only the value, the version it is meant to
    // replace and the resend id.
    json body = {{field::kValue, write.value},
                 {field::kExpectedVersion, write.expectedVersion},
                 {field::kRequestId, write.requestId}};
    send<WriteReply>({"PUT", route::userData(write.key), jsonText(body), token_}, replies::write, std::move(done),
                     std::move(failed));
    return std::nullopt;
}

BackendRefusal BackendService::updateStatistics(const std::vector<StatValue>& stats,
                                                BackendDone<std::vector<StatValue>> done, BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    // Starting from an explicit array makes an empty list go out as [] and not as null. The names
    // travel in the body, so plainName() is not applied to them.
    json list = json::array();
    for (const auto& s : stats) list.push_back({{field::kName, s.name}, {field::kValue, s.value}});
    send<std::vector<StatValue>>({"POST", route::kStats, jsonText({{field::kStats, list}}), token_}, replies::stats,
                                 std::move(done), std::move(failed));
    return std::nullopt;
}

BackendRefusal BackendService::getLeaderboard(const BoardRead& read, BackendDone<LeaderboardReply> done,
                                              BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    if (!plainName(read.stat)) return invalidArgument("statistic \"" + read.stat + "\"");
    namespace query = sr_wire::query;
    // The start position matters for a page only: start 100 with count 50 asks for 0-based
    // positions 100 to 149. Around the caller, just the count is sent.
    auto path = read.aroundMe ? route::aroundMe(read.stat) + "?" + query::kCount + "=" + std::to_string(read.count)
                              : route::leaderboard(read.stat) + "?" + query::kStart + "=" + std::to_string(read.start) +
                                    "&" + query::kMax + "=" + std::to_string(read.count);
    // Both forms above already opened the query with "?", so this one joins with "&".
    if (read.weekly) path += std::string("&") + query::kPeriod + "=" + sr_wire::period::kWeekly;
    send<LeaderboardReply>({"GET", path, {}, token_}, replies::leaderboard, std::move(done), std::move(failed));
    return std::nullopt;
}

BackendRefusal BackendService::submitChallengeScore(const ChallengeUpload& upload, BackendDone<ChallengeUploadReply> done,
                                                    BackendFailed failed) {
    if (auto refused = refusedBeforeLogin()) return refused;
    // The limit is compared with the raw bytes, before base64 makes them a third longer: 3000
    // bytes become 4000 characters in the body.
    if (upload.replay.size() > sr_wire::limit::kReplayBytes)
        return invalidArgument("a replay of " + std::to_string(upload.replay.size()) + " bytes (the server takes " +
                               std::to_string(sr_wire::limit::kReplayBytes) + ")");
    const json body = {{field::kWeek, upload.week}, {field::kScore, upload.score},
                       {field::kReplay, sr_wire::base64Url(upload.replay)}};
    send<ChallengeUploadReply>({"POST", route::kChallengeScores, jsonText(body), token_}, replies::challengeUpload,
                               std::move(done), std::move(failed));
    return std::nullopt;
}

} // namespace sr
