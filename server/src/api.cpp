/*
 * Answers each endpoint by checking the caller, parsing the input, asking the store and building
 * JSON. Most calls run inside guarded, which turns a thrown ApiError or StoreUnavailable into a
 * reply, so the steps below simply throw to refuse. Authenticated calls start with authenticate,
 * which finds the account and charges its rate limit. Board reads also have a FromMemory variant
 * that gives nothing when it cannot answer, and the full call then has to be made. Board pages and
 * totals share one short-lived cache, which writes to scores or names must clear with forget.
 */
#include "api.h"

#include "board_page.h"
#include "crypto.h"
#include "iso_week.h"
#include "validation.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace sr_server {

using nlohmann::json;
namespace field = sr_wire::field;
namespace wire_error = sr_wire::error;
namespace header = sr_wire::header;

namespace {

// The period text that all-time rows are stored under. seedSqlitePlayers writes the same "all", so
// the two have to change together.
constexpr const char* kAllTime = "all";
constexpr int64_t kBoardKeepMicros = 1000000;
constexpr int64_t kSessionKeepMicros = 5000000;
// Starting with 7LL makes the whole product 64-bit: 604800000000 does not fit in a 32-bit int.
constexpr int64_t kWeekMicros = 7LL * 24 * 3600 * 1000000;
constexpr long long kBusyRetrySeconds = 5; // a full verifier queue

Reply ok(const json& body) { return {200, body.dump(), {}}; }

ApiError rateLimited(int64_t waitSeconds)
{
    ApiError refusal(429, wire_error::kRateLimited, "too many requests; try again later");
    refusal.retryAfterSeconds = waitSeconds;
    return refusal;
}

} // namespace

// The limiters read settings_, not the parameter it was moved from, which works because settings_
// is declared before them in the class. The limiters and sessions get the shared state; the board
// cache does not, so each instance keeps its own pages.
Api::Api(Store& store, ApiSettings settings, std::function<int64_t()> clockMicros, SharedState* shared)
    : store_(store), settings_(std::move(settings)), clock_(std::move(clockMicros)),
      loginLimiter_("login", settings_.rateLimits.loginPerMinute, shared),
      accountLimiter_("account", settings_.rateLimits.accountPerMinute, shared),
      unauthenticatedLimiter_("unauthenticated", settings_.rateLimits.unauthenticatedPerMinute, shared),
      boards_(kBoardKeepMicros), sessions_(kSessionKeepMicros, shared)
{
}

// Runs body and maps its refusals to replies. A 401 names the Bearer scheme, and Retry-After is
// sent only for a positive wait. The store's own error text goes to stderr while the client gets a
// general message. Other exception types pass through to the caller.
template <class Body> Reply Api::guarded(Body&& body)
{
    try {
        return body();
    } catch (const ApiError& e) {
        Reply reply = errorReply(e.status, e.code, e.what());
        if (e.status == 401) reply.headers.emplace_back(header::kWwwAuthenticate, "Bearer");
        if (e.retryAfterSeconds > 0) reply.headers.emplace_back(header::kRetryAfter, std::to_string(e.retryAfterSeconds));
        return reply;
    } catch (const StoreUnavailable& e) {
        std::fprintf(stderr, "store unavailable: %s\n", e.what());
        Reply reply = errorReply(503, wire_error::kStoreUnavailable, "the store cannot be reached; try again");
        reply.headers.emplace_back(header::kRetryAfter, "1");
        return reply;
    }
}

void Api::limit(RateLimiter& limiter, const std::string& key, int64_t now)
{
    if (int64_t wait = limiter.take(key, now); wait > 0) throw rateLimited(wait);
}

// A call without a live token costs its address a token of its own bucket, so
// guessing tokens is slow; once that bucket is empty no guess reaches the store.
void Api::refuseUnauthenticated(const std::string& limitKey, int64_t now)
{
    limit(unauthenticatedLimiter_, limitKey, now);
    throw ApiError(401, wire_error::kUnauthorized, "a live session token is needed");
}

// Returns the account id or throws. The session cache is asked first, then the store, and a
// session found there is kept for later calls. The account's bucket is charged last, keyed by
// account, so several sessions or addresses of one account share one limit.
int64_t Api::authenticate(const Caller& caller)
{
    const int64_t now = clock_();
    const std::string limitKey = "unauthenticated:" + std::string(caller.address);
    auto token = bearerToken(caller.authorization);
    if (!token) refuseUnauthenticated(limitKey, now);
    // The cache and the store are searched by this hash, so neither is handed the token itself.
    const std::string tokenHash = sha256Hex(*token);
    std::optional<int64_t> account = sessions_.find(tokenHash, now);
    if (!account) {
        // Tested before the store is read, to spare it the lookup while this address is out of
        // tokens. A live token that the cache does not hold is turned away too until then, while a
        // cached one never gets here.
        if (int64_t wait = unauthenticatedLimiter_.wait(limitKey, now); wait > 0) throw rateLimited(wait);
        auto live = store_.session(tokenHash, now);
        if (!live) refuseUnauthenticated(limitKey, now);
        sessions_.keep(tokenHash, live->accountId, live->expiresAt, now);
        account = live->accountId;
    }
    limit(accountLimiter_, "account:" + std::to_string(*account), now);
    return *account;
}

// Without a period the key means all time; "weekly" becomes the ISO week of the current clock, so
// the same request names a new board once the week turns. An unknown board is a 404 and another
// period a 400.
BoardKey Api::boardKey(std::string_view board, std::optional<std::string_view> period) const
{
    if (!isBoard(board)) throw ApiError(404, wire_error::kNotFound, "no such leaderboard");
    if (!period) return {std::string(board), kAllTime};
    if (*period != sr_wire::period::kWeekly)
        throw ApiError(400, wire_error::kInvalidRange, "period is weekly, or left out for all time");
    return {std::string(board), isoWeekOf(clock_())};
}

Reply Api::deviceLogin(std::string_view body, const std::string& clientAddress)
{
    return guarded([&] {
        const int64_t now = clock_();
        // Charged before the body is parsed, so malformed logins count as well. The device is
        // charged separately below, once its hash is known; the "address:" and "device:" prefixes
        // keep the two apart in one limiter.
        limit(loginLimiter_, "address:" + clientAddress, now);
        DeviceLoginRequest request = parseDeviceLogin(body, settings_.titleId);
        std::string token = newSessionToken();
        DeviceLogin login{request.provider, sha256Hex(request.deviceId), request.deviceName, request.os,
                          originationOf(request.provider), newAccountId(), request.create, now,
                          sha256Hex(token), 0, settings_.sessionsPerAccount};
        // The clock runs in microseconds and the setting is in seconds: the default 604800 adds
        // 604800000000. The reply divides by 1000000 again, so clients see seconds.
        login.expiresAt = login.now + settings_.sessionTtlSeconds * 1000000;
        limit(loginLimiter_, "device:" + login.provider + ":" + login.deviceHash, now);
        LoginOutcome outcome = store_.loginDevice(login);
        if (!outcome.found) throw ApiError(404, wire_error::kAccountNotFound, "no account for this device");
        return ok({{field::kAccountId, outcome.publicId},
                   {field::kCreated, outcome.created},
                   {field::kSessionToken, token},
                   {field::kExpiresAt, login.expiresAt / 1000000}});
    });
}

Reply Api::setDisplayName(const Caller& caller, std::string_view body)
{
    return guarded([&] {
        int64_t account = authenticate(caller);
        auto name = parseDisplayName(body);
        // A cached session can outlast its account, so authenticate may pass and the store still
        // find nothing to rename.
        if (!store_.setDisplayName(account, name)) throw ApiError(401, wire_error::kUnauthorized, "the account is gone");
        boards_.forget(); // the board shows names
        return ok({{field::kDisplayName, name ? json(*name) : json(nullptr)}});
    });
}

Reply Api::getUserData(const Caller& caller)
{
    return guarded([&] {
        int64_t account = authenticate(caller);
        // Starts as an object so that an account with no saved data answers {} and not null.
        json data = json::object();
        for (const auto& [key, stored] : store_.userData(account))
            data[key] = {{field::kValue, stored.value}, {field::kVersion, stored.version}};
        return ok({{field::kData, std::move(data)}});
    });
}

Reply Api::putUserData(const Caller& caller, std::string_view key, std::string_view body)
{
    return guarded([&] {
        int64_t account = authenticate(caller);
        if (!isUserDataKey(key)) throw ApiError(404, wire_error::kNotFound, "no such user-data key");
        UserDataWriteRequest request = parseUserDataWrite(key, body);
        std::string keyText(key);
        // An id names one write of one key: the same id on the other key is another request.
        std::string requestId = request.requestId.empty() ? "" : keyText + "/" + request.requestId;
        // The reply body is passed as a function because the version is known only once the write
        // is done; the Written case below calls the same one. It refers to keyText by reference,
        // so write must not be used after this call ends.
        UserDataWrite write{account, keyText, request.value, request.expectedVersion, requestId,
                            clock_(), [&](int64_t version) {
                                return json{{field::kKey, keyText}, {field::kVersion, version}}.dump();
                            }};
        WriteOutcome outcome = store_.writeUserData(write);
        switch (outcome.kind) {
        case WriteOutcome::Kind::Written: return Reply{200, write.replyFor(outcome.version), {}};
        case WriteOutcome::Kind::Replayed: return Reply{outcome.replayStatus, outcome.replayBody, {}};
        case WriteOutcome::Kind::Conflict: break;
        }
        // A conflict sends back the stored copy so the client can merge and retry. When the key
        // holds nothing, that copy is a null value at version 0.
        json current = outcome.current
                           ? json{{field::kValue, outcome.current->value}, {field::kVersion, outcome.current->version}}
                           : json{{field::kValue, nullptr}, {field::kVersion, 0}};
        return Reply{409,
                     json{{field::kError, wire_error::kVersionConflict},
                          {field::kMessage, "the stored copy has another version"},
                          {field::kCurrent, std::move(current)}}
                         .dump(),
                     {}};
    });
}

Reply Api::postStats(const Caller& caller, std::string_view body)
{
    return guarded([&] {
        int64_t account = authenticate(caller);
        json kept = json::array();
        int64_t now = clock_();
        const std::string week = isoWeekOf(now);
        // The whole body is parsed before the first submit, so a malformed entry anywhere stores
        // none of them. Each value then goes to both the all-time and this week's board.
        for (const StatUpdate& stat : parseStats(body)) {
            int64_t best = store_.submitScore({stat.name, kAllTime}, account, stat.value, now);
            int64_t weekBest = store_.submitScore({stat.name, week}, account, stat.value, now);
            // Pages are dropped if either returned best equals the sent value. Sending 500 and
            // getting 700 and 500 back means the weekly board may have changed, though the
            // all-time one did not.
            if (best == stat.value || weekBest == stat.value) boards_.forget();
            kept.push_back({{field::kName, stat.name}, {field::kValue, best}});
        }
        return ok({{field::kStats, std::move(kept)}});
    });
}

int64_t Api::boardTotal(const BoardKey& board)
{
    const std::string key = "total|" + board.board + "|" + board.period;
    int64_t now = clock_();
    if (auto kept = boards_.find(key, now)) return std::stoll(*kept);
    // Read before the store is asked, so the number handed to keep belongs to the time before the
    // query; read afterwards, it would hide a forget that ran meanwhile.
    uint64_t generation = boards_.generation();
    int64_t total = store_.total(board);
    boards_.keep(key, std::to_string(total), generation, now);
    return total;
}

namespace {

// Start and max are part of the key because each window is cached as its own text, for example
// "top|TotalScore|all|0|100". The first word keeps pages apart from the totals in the same cache.
std::string pageKey(const BoardKey& board, const PageRange& range)
{
    return "top|" + board.board + "|" + board.period + "|" + std::to_string(range.start) + "|" +
           std::to_string(range.max);
}

} // namespace

std::optional<int64_t> Api::callerFromMemory(const Caller& caller, int64_t now)
{
    // A bucket in Redis is a round trip: the handler threads take that call.
    if (accountLimiter_.waitsOnRedis()) return std::nullopt;
    auto token = bearerToken(caller.authorization);
    if (!token) return std::nullopt;
    // Uses findHere, where authenticate uses find and may go on to the store. Nothing is charged
    // at this point.
    return sessions_.findHere(sha256Hex(*token), now);
}

std::string Api::topPage(const BoardKey& board, const PageRange& range, int64_t now)
{
    const std::string cacheKey = pageKey(board, range);
    if (auto kept = boards_.find(cacheKey, now)) return std::move(*kept);
    uint64_t generation = boards_.generation();
    // The total goes through its own cache entry, so pages of different ranges on one board can
    // share it.
    std::string answer = boardPageText(store_.top(board, range.start, range.max), boardTotal(board));
    boards_.keep(cacheKey, answer, generation, now);
    return answer;
}

// Common path of the two FromMemory calls: resolves the board and caller, then lets answer try for
// a body. Nothing comes back for an unknown board, a bad parameter, or a session or board not at
// hand, and the full call repeats the checks to give the proper error.
template <class Answer>
std::optional<Reply> Api::fromMemory(const Caller& caller, std::string_view board,
                                     std::optional<std::string_view> period, Answer&& answer)
{
    if (!isBoard(board)) return std::nullopt;
    const int64_t now = clock_();
    try {
        const BoardKey key = boardKey(board, period);
        const auto account = callerFromMemory(caller, now);
        if (!account) return std::nullopt;
        std::optional<std::string> body = answer(key, *account, now);
        if (!body) return std::nullopt;
        // Charged only once a body is ready. A call that returned nothing is charged by
        // authenticate in the full call, so an earlier charge here would count it twice. Being
        // over the limit gives a finished 429 from guarded, not an empty result.
        return guarded([&] {
            limit(accountLimiter_, "account:" + std::to_string(*account), now);
            return Reply{200, std::move(*body), {}};
        });
    } catch (const ApiError&) {
        return std::nullopt; // the whole call says what is wrong
    }
}

std::optional<Reply> Api::leaderboardFromMemory(const Caller& caller, std::string_view board, const BoardQuery& query)
{
    return fromMemory(caller, board, query.period,
                      [&](const BoardKey& key, int64_t, int64_t now) -> std::optional<std::string> {
                          const PageRange range = parsePageRange(query.start, query.max);
                          // A kept page serves whatever store is behind it.
                          if (auto kept = boards_.find(pageKey(key, range), now)) return kept;
                          if (!store_.answersFromMemory(key)) return std::nullopt;
                          return topPage(key, range, now);
                      });
}

std::optional<Reply> Api::aroundMeFromMemory(const Caller& caller, std::string_view board, const BoardQuery& query)
{
    return fromMemory(caller, board, query.period,
                      [&](const BoardKey& key, int64_t account, int64_t) -> std::optional<std::string> {
                          // Tested before around and boardTotal, since both may ask the store. The
                          // rows depend on the account, so they are not cached as top pages are.
                          if (!store_.answersFromMemory(key)) return std::nullopt;
                          return boardPageText(store_.around(key, account, parseAroundCount(query.count)),
                                               boardTotal(key));
                      });
}

Reply Api::leaderboard(const Caller& caller, std::string_view board, const BoardQuery& query)
{
    return guarded([&] {
        // Called for its check and its charge; the page is the same for every account.
        authenticate(caller);
        BoardKey key = boardKey(board, query.period);
        PageRange range = parsePageRange(query.start, query.max);
        return Reply{200, topPage(key, range, clock_()), {}};
    });
}

Reply Api::aroundMe(const Caller& caller, std::string_view board, const BoardQuery& query)
{
    return guarded([&] {
        int64_t account = authenticate(caller);
        BoardKey key = boardKey(board, query.period);
        int64_t wanted = parseAroundCount(query.count);
        return Reply{200, boardPageText(store_.around(key, account, wanted), boardTotal(key)), {}};
    });
}

// Needs no session and charges no limit. It builds its 503 itself, as healthy reports by its
// result here.
Reply Api::health()
{
    if (!store_.healthy()) {
        Reply reply = errorReply(503, wire_error::kStoreUnavailable, "the store cannot be reached");
        reply.headers.emplace_back(header::kRetryAfter, "1");
        return reply;
    }
    return ok({{field::kOk, true}, {field::kStore, store_.kind()}});
}

// The weekly challenge: a score is taken with its replay and left pending;
// the verifier puts it on the board once the replay gives it.
Reply Api::postChallengeScore(const Caller& caller, std::string_view body)
{
    return guarded([&] {
        const int64_t account = authenticate(caller);
        // No retryAfterSeconds is set, so this 503 carries no Retry-After, unlike the one for a
        // full queue below.
        if (!verifier_ || !verifier_->enabled())
            throw ApiError(503, wire_error::kNoVerifier, "this server checks no weekly challenge scores");
        ChallengeUploadRequest request = parseChallengeUpload(body);
        // This week's, or last week's sent as Monday came.
        const int64_t now = clock_();
        // Going back exactly seven days lands in the previous ISO week on any weekday, so last
        // week's scores are taken until this week ends, and older ones get a 400.
        if (request.week != isoWeekOf(now) && request.week != isoWeekOf(now - kWeekMicros))
            throw ApiError(400, wire_error::kInvalidValue, "the challenge of " + request.week + " is over");
        const auto id = verifier_->submit({account, request.week, request.score, std::move(request.replay)});
        if (!id) {
            ApiError busy(503, wire_error::kVerifierBusy, "too many scores wait for their check; try again later");
            busy.retryAfterSeconds = kBusyRetrySeconds;
            throw busy;
        }
        return Reply{202, json{{field::kId, *id}, {field::kStatus, sr_wire::challenge_status::kPending}}.dump(), {}};
    });
}

Reply Api::challengeScoreStatus(const Caller& caller, std::string_view id)
{
    return guarded([&] {
        const int64_t account = authenticate(caller);
        // Without a verifier every id is unknown, which ends in the same 404.
        const auto found = verifier_ ? verifier_->status(std::string(id)) : std::nullopt;
        // Another account's upload is no more there than one never made.
        if (!found || found->accountId != account) throw ApiError(404, wire_error::kNotFound, "no such upload");
        json reply{{field::kId, std::string(id)}, {field::kStatus, found->status}};
        if (!found->reason.empty()) reply[field::kReason] = found->reason;
        return Reply{200, reply.dump(), {}};
    });
}

} // namespace sr_server
