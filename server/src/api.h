// The endpoints as plain calls: request parts in, status and JSON text out.
// The HTTP layer only carries bytes to and from here.
#pragma once

#include "board_cache.h"
#include "challenge_verifier.h"
#include "rate_limiter.h"
#include "reply.h"
#include "session_cache.h"
#include "shared_state.h"
#include "sr_server/server.h"
#include "store.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr_server {

struct PageRange;

// Who makes an authenticated call: the Authorization field, and where from.
struct Caller {
    std::string_view authorization;
    std::string_view address;
};

// A board read's query parameters as sent (nothing when absent).
struct BoardQuery {
    std::optional<std::string_view> period; // "weekly": this ISO week (UTC); absent: all time
    std::optional<std::string_view> start;
    std::optional<std::string_view> max;
    std::optional<std::string_view> count; // around-me
};

struct ApiSettings {
    std::string titleId;
    RateLimits rateLimits;
    int64_t sessionTtlSeconds = 7 * 24 * 3600;
    int sessionsPerAccount = 10;
};

class Api {
public:
    // shared: the buckets and sessions every instance sees (Redis), or none.
    Api(Store& store, ApiSettings settings, std::function<int64_t()> clockMicros, SharedState* shared = nullptr);

    Reply deviceLogin(std::string_view body, const std::string& clientAddress);
    Reply setDisplayName(const Caller& caller, std::string_view body);
    Reply getUserData(const Caller& caller);
    Reply putUserData(const Caller& caller, std::string_view key, std::string_view body);
    Reply postStats(const Caller& caller, std::string_view body);
    Reply leaderboard(const Caller& caller, std::string_view board, const BoardQuery& query);
    Reply aroundMe(const Caller& caller, std::string_view board, const BoardQuery& query);
    // The answers when the caller's session and the board are both in memory
    // (and the caller's limit too): nothing waits, so the I/O threads may
    // answer them at once. Nothing otherwise: the call above answers then.
    std::optional<Reply> leaderboardFromMemory(const Caller& caller, std::string_view board, const BoardQuery& query);
    std::optional<Reply> aroundMeFromMemory(const Caller& caller, std::string_view board, const BoardQuery& query);
    Reply health();
    // The weekly challenge: a score with its replay, left pending for the
    // verifier, and how its check went.
    void setVerifier(ChallengeVerifier* verifier) { verifier_ = verifier; }
    Reply postChallengeScore(const Caller& caller, std::string_view body);
    Reply challengeScoreStatus(const Caller& caller, std::string_view id);
    // A score reached a board outside a request: pages kept from before are stale.
    void forgetBoards() { boards_.forget(); }

private:
    template <class Body> Reply guarded(Body&& body);
    int64_t authenticate(const Caller& caller);
    [[noreturn]] void refuseUnauthenticated(const std::string& limitKey, int64_t now);
    void limit(RateLimiter& limiter, const std::string& key, int64_t now);
    BoardKey boardKey(std::string_view board, std::optional<std::string_view> period) const;
    int64_t boardTotal(const BoardKey& board);
    std::string topPage(const BoardKey& board, const PageRange& range, int64_t now);
    std::optional<int64_t> callerFromMemory(const Caller& caller, int64_t now);
    // answer(key, account, now) gives the body from memory alone, or nothing:
    // the handler threads answer then.
    template <class Answer>
    std::optional<Reply> fromMemory(const Caller& caller, std::string_view board,
                                    std::optional<std::string_view> period, Answer&& answer);

    Store& store_;
    ApiSettings settings_;
    std::function<int64_t()> clock_;
    RateLimiter loginLimiter_;
    RateLimiter accountLimiter_;
    RateLimiter unauthenticatedLimiter_;
    BoardCache boards_;
    SessionCache sessions_;
    ChallengeVerifier* verifier_ = nullptr;
};

} // namespace sr_server
