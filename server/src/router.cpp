/*
 * Matches a request's method and path against fixed routes and makes the one Api call that fits.
 * In the read and write tables an empty optional means that no route matched, and route() turns it
 * into a 404. Path segments are passed on as views, so the request must outlive the call.
 */
#include "router.h"

#include "request_target.h"
#include "sr_wire/wire.h"

#include <optional>
#include <string_view>

namespace sr_server {

namespace {

namespace route = sr_wire::route;
namespace query = sr_wire::query;

// The one path segment after prefix + "/", or nothing.
std::optional<std::string_view> segmentBelow(std::string_view path, std::string_view prefix)
{
    // The length test comes first: it keeps path[prefix.size()] in range and refuses an empty
    // segment. With prefix "/p", "/p/x" gives "x", while "/p/", "/px" and "/p/x/y" give nothing.
    if (path.size() <= prefix.size() + 1 || path.substr(0, prefix.size()) != prefix || path[prefix.size()] != '/')
        return std::nullopt;
    const auto rest = path.substr(prefix.size() + 1);
    if (rest.find('/') != std::string_view::npos) return std::nullopt;
    return rest;
}

// The view points into the optional's string, which must outlive it. An empty value stays present,
// distinct from a missing one.
std::optional<std::string_view> view(const std::optional<std::string>& text)
{
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// A board read's parameters, decoded, and the views the calls take of them.
struct BoardParameters {
    explicit BoardParameters(std::string_view q)
        : period(queryParameter(q, query::kPeriod)), start(queryParameter(q, query::kStart)),
          max(queryParameter(q, query::kMax)), count(queryParameter(q, query::kCount))
    {
    }
    // The views point into this object. The calls below use a temporary inside their own
    // expression, which keeps it alive until the call returns; a stored BoardQuery would dangle.
    BoardQuery views() const { return {view(period), view(start), view(max), view(count)}; }
    std::optional<std::string> period, start, max, count;
};

// The board of kLeaderboards/BOARD/around-me.
std::optional<std::string_view> aroundMeBoard(std::string_view path)
{
    const auto tail = std::string("/") + route::kAroundMe;
    // The tail is cut off before the board is looked for, so kLeaderboards followed directly by
    // the tail leaves no segment and gives nothing here.
    if (path.size() <= tail.size() || path.substr(path.size() - tail.size()) != tail) return std::nullopt;
    return segmentBelow(path.substr(0, path.size() - tail.size()), route::kLeaderboards);
}

std::optional<Reply> read(Api& api, const HttpRequest& r)
{
    const std::string_view path = r.path;
    const Caller caller{r.authorization, r.clientAddress};
    if (path == route::kHealth) return api.health();
    if (path == route::kUserData) return api.getUserData(caller);
    if (auto board = segmentBelow(path, route::kLeaderboards))
        return api.leaderboard(caller, *board, BoardParameters(r.query).views());
    if (auto board = aroundMeBoard(path)) return api.aroundMe(caller, *board, BoardParameters(r.query).views());
    if (auto id = segmentBelow(path, route::kChallengeScores)) return api.challengeScoreStatus(caller, *id);
    return std::nullopt;
}

// Method and path must both match, so a known path with the wrong method ends in the 404.
std::optional<Reply> write(Api& api, const HttpRequest& r)
{
    const std::string_view path = r.path;
    const Caller caller{r.authorization, r.clientAddress};
    if (r.method == "POST" && path == route::kDeviceLogin) return api.deviceLogin(r.body, r.clientAddress);
    if (r.method == "POST" && path == route::kStats) return api.postStats(caller, r.body);
    if (r.method == "POST" && path == route::kChallengeScores) return api.postChallengeScore(caller, r.body);
    if (r.method == "PUT" && path == route::kDisplayName) return api.setDisplayName(caller, r.body);
    if (r.method == "PUT") {
        if (auto key = segmentBelow(path, route::kUserData)) return api.putUserData(caller, *key, r.body);
    }
    return std::nullopt;
}

} // namespace

std::optional<Reply> routeFromMemory(Api& api, const HttpRequest& r)
{
    // Nothing is no refusal here: writes and the other reads are simply left to route().
    if (r.method != "GET" && r.method != "HEAD") return std::nullopt;
    const Caller caller{r.authorization, r.clientAddress};
    if (auto board = segmentBelow(r.path, route::kLeaderboards))
        return api.leaderboardFromMemory(caller, *board, BoardParameters(r.query).views());
    if (auto board = aroundMeBoard(r.path))
        return api.aroundMeFromMemory(caller, *board, BoardParameters(r.query).views());
    return std::nullopt;
}

Reply route(Api& api, const HttpRequest& request)
{
    const bool reads = request.method == "GET" || request.method == "HEAD";
    if (auto reply = reads ? read(api, request) : write(api, request)) return std::move(*reply);
    return errorReply(404, sr_wire::error::kNotFound, "no such endpoint");
}

} // namespace sr_server
