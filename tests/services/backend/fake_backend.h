/*
 * Answers backend calls from memory, so client code can run without a network. The callable from
 * exchange() leads each call into answer(), which records it, then checks reachability, then the
 * forced replies, and only then picks a route by path. The routes read and change the public maps,
 * which tests can fill beforehand and inspect afterwards.
 */
#pragma once
// A small stand-in for sniper-rescue-server behind the backend SDK: one
// account, versioned user data, best-value stats and a scripted leaderboard.
// Tests can take it off the network or force the next replies.
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/backend_service.h"

namespace sr::test {

// The mutex covers answer() and count() only. A test that touches the public fields directly has
// to do so while no call is in progress.
class FakeBackend {
public:
    bool reachable = true;
    bool accountExists = false;
    std::map<std::string, StoredValue> data;
    std::vector<std::string> acceptedGameData; // every GameData value a write stored, in order
    std::map<std::string, int> stats;
    std::optional<std::string> displayName;
    std::string leaderboard = R"({"entries":[],"total":0})";
    std::deque<HttpReply> forced; // answered before any route
    std::vector<HttpCall> calls;

    // The callable captures this, so the fake must outlive every client that holds it.
    HttpExchange exchange() {
        return [this](const HttpCall& call) { return answer(call); };
    }
    std::size_t count(const std::string& method, const std::string& pathStart) {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        // Each comparison adds 0 or 1. rfind with position 0 can match only at the start, which
        // makes it a prefix test.
        for (const auto& c : calls) n += c.method == method && c.path.rfind(pathStart, 0) == 0;
        return n;
    }

private:
    using json = nlohmann::json;

    HttpReply answer(const HttpCall& call) {
        std::lock_guard lock(mutex_);
        // Recorded before any early return, so count() also includes calls that found no network
        // or took a forced reply.
        calls.push_back(call);
        // Status 0 stands for no HTTP answer at all. It comes before the forced queue, so forced
        // replies are not used up while the fake is unreachable.
        if (!reachable) return {0, {}, "Could not establish connection"};
        // A forced reply skips the routes, so the call it answers changes no stored data.
        if (!forced.empty()) {
            auto reply = forced.front();
            forced.pop_front();
            return reply;
        }
        const auto body = call.body.empty() ? json::object() : json::parse(call.body);
        if (call.path == "/v1/auth/device") {
            // Read before the flag is set, so only the first sign-in of a new account reports
            // created as true.
            const bool created = !accountExists;
            accountExists = true;
            return ok({{"accountId", "17"}, {"created", created}, {"sessionToken", "token"}, {"expiresAt", 1}});
        }
        if (call.path == "/v1/account/display-name") {
            displayName = body.at("displayName").get<std::string>();
            return ok({{"displayName", *displayName}});
        }
        if (call.path == "/v1/user-data" && call.method == "GET") {
            json out = json::object();
            for (const auto& [k, v] : data) out[k] = {{"value", v.value}, {"version", v.version}};
            // With nothing stored, the reply is a bare empty object without a "data" member.
            return ok(data.empty() ? json::object() : json{{"data", out}});
        }
        if (call.path.rfind("/v1/user-data/", 0) == 0) {
            // 14 is the length of "/v1/user-data/", so the rest of the path is the key.
            const auto key = call.path.substr(14);
            // A key that was never written counts as version 0. Its first write must therefore
            // expect 0 and stores version 1; a second write that still expects 0 gets the 409
            // below, along with the current value and version.
            const int have = data.count(key) ? data[key].version : 0;
            if (body.at("expectedVersion").get<int>() != have) {
                json current = data.count(key) ? json{{"value", data[key].value}, {"version", have}}
                                               : json{{"value", nullptr}, {"version", 0}};
                return {409, json{{"error", "version_conflict"}, {"message", "stale"}, {"current", current}}.dump()};
            }
            data[key] = {body.at("value").get<std::string>(), have + 1};
            if (key == "GameData") acceptedGameData.push_back(data[key].value);
            return ok({{"key", key}, {"version", have + 1}});
        }
        if (call.path == "/v1/stats") {
            json kept = json::array();
            for (const auto& s : body.at("stats")) {
                // A new stat starts at 0 through operator[], so a negative first value is kept as
                // 0. After 40, sending 30 leaves 40, and the reply reports the kept value rather
                // than the one sent.
                int& best = stats[s.at("name").get<std::string>()];
                best = std::max(best, s.at("value").get<int>());
                kept.push_back({{"name", s.at("name")}, {"value", best}});
            }
            return ok({{"stats", kept}});
        }
        // The scripted text goes out as it is, so a test can also supply a body that is not valid
        // JSON.
        if (call.path.rfind("/v1/leaderboards/", 0) == 0) return {200, leaderboard};
        return {404, R"({"error":"not_found","message":"no such route"})"};
    }
    static HttpReply ok(const json& body) { return {200, body.dump()}; }

    std::mutex mutex_;
};

} // namespace sr::test
