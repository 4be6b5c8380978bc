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
    if (path.size() <= prefix.size() + 1 || path.substr(0, prefix.size()) != prefix || path[prefix.size()] != '/')
        return std::nullopt;
    const auto rest = path.substr(prefix.size() + 1);
    if (rest.find('/') != std::string_view::npos) return std::nullopt;
    return rest;
}

std::optional<std::string_view> view(const std::optional<std::string>& text)
{
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

std::optional<Reply> read(Api& api, const HttpRequest& r)
{
    const std::string_view path = r.path;
    const Caller caller{r.authorization, r.clientAddress};
    if (path == route::kHealth) return api.health();
    if (path == route::kUserData) return api.getUserData(caller);
    const auto period = queryParameter(r.query, query::kPeriod);
    if (auto board = segmentBelow(path, route::kLeaderboards)) {
        const auto start = queryParameter(r.query, query::kStart);
        const auto max = queryParameter(r.query, query::kMax);
        return api.leaderboard(caller, *board, {view(period), view(start), view(max), std::nullopt});
    }
    const auto tail = std::string("/") + route::kAroundMe;
    if (path.size() > tail.size() && path.substr(path.size() - tail.size()) == tail) {
        const auto count = queryParameter(r.query, query::kCount);
        if (auto board = segmentBelow(path.substr(0, path.size() - tail.size()), route::kLeaderboards))
            return api.aroundMe(caller, *board, {view(period), std::nullopt, std::nullopt, view(count)});
    }
    return std::nullopt;
}

std::optional<Reply> write(Api& api, const HttpRequest& r)
{
    const std::string_view path = r.path;
    const Caller caller{r.authorization, r.clientAddress};
    if (r.method == "POST" && path == route::kDeviceLogin) return api.deviceLogin(r.body, r.clientAddress);
    if (r.method == "POST" && path == route::kStats) return api.postStats(caller, r.body);
    if (r.method == "PUT" && path == route::kDisplayName) return api.setDisplayName(caller, r.body);
    if (r.method == "PUT") {
        if (auto key = segmentBelow(path, route::kUserData)) return api.putUserData(caller, *key, r.body);
    }
    return std::nullopt;
}

} // namespace

Reply route(Api& api, const HttpRequest& request)
{
    const bool reads = request.method == "GET" || request.method == "HEAD";
    if (auto reply = reads ? read(api, request) : write(api, request)) return std::move(*reply);
    return errorReply(404, sr_wire::error::kNotFound, "no such endpoint");
}

} // namespace sr_server
