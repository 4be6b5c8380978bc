// Every endpoint over real HTTP, the same table against both stores.
#include "test_server.h"

#include <set>
#include <thread>

using nlohmann::json;
using namespace sr_test;

namespace {

const std::string kDevice = "device-0123456789abcdef";

json gameData(int level, int score) { return {{"LevelCompleted", level}, {"TotalScores", score}}; }

Answer save(TestClient& c, const Session& s, int expected, const json& value, const std::string& requestId = "")
{
    // The record travels as JSON text inside the JSON body; an object in its place is refused, as
    // StoredValuesMustBeWellFormedRecords shows.
    json body{{"value", value.dump()}, {"expectedVersion", expected}};
    // The member is left out when no id is given, because an empty requestId is itself refused.
    if (!requestId.empty()) body["requestId"] = requestId;
    return c.put("/v1/user-data/GameData", body, s.token);
}

// Takes any JSON value rather than an int, so that tests can send fractions, oversized numbers and
// text through it.
Answer stat(TestClient& c, const Session& s, const json& value)
{
    return c.post("/v1/stats", {{"stats", {{{"name", "TotalScore"}, {"value", value}}}}}, s.token);
}

// Keeps the order in which the server lists the entries, which is what the board tests compare.
std::vector<std::string> boardIds(const Answer& a)
{
    std::vector<std::string> ids;
    for (const auto& e : a.body["entries"]) ids.push_back(e["accountId"]);
    return ids;
}

class Endpoints : public ServerTest {};

TEST_P(Endpoints, DeviceLoginCreatesOnceThenFindsTheAccount)
{
    Session first = client().login(kDevice, "android");
    Session again = client().login(kDevice, "android");
    Session other = client().login("another-device-000001", "android");
    EXPECT_TRUE(first.created);
    EXPECT_FALSE(again.created);
    EXPECT_EQ(first.accountId, again.accountId);
    EXPECT_NE(first.token, again.token);
    EXPECT_NE(first.accountId, other.accountId);
    // The same id through another provider is another device.
    EXPECT_NE(client().login(kDevice, "ios").accountId, first.accountId);
    // Logging in again does not end the earlier session: both tokens are still good.
    EXPECT_EQ(client().get("/v1/user-data", first.token).status, 200);
    EXPECT_EQ(client().get("/v1/user-data", again.token).status, 200);
}

TEST_P(Endpoints, NewAccountsGetOpaqueIds)
{
    std::set<std::string> ids;
    for (int i = 0; i < 5; ++i) {
        const std::string id = client().login("opaque-device-00000" + std::to_string(i)).accountId;
        EXPECT_GE(id.size(), 16u) << id;
        // At least one character that is not a digit, so the id cannot be a plain running number.
        EXPECT_NE(id.find_first_not_of("0123456789"), std::string::npos) << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 5u);
}

TEST_P(Endpoints, LoginRefusesBadRequests)
{
    struct Case {
        json body;
        int status;
        std::string code;
    };
    const json good{{"titleId", kTitle}, {"provider", "custom"}, {"deviceId", kDevice}};
    // Copies the good request and changes one member, so that a refusal can be put down to that
    // member alone.
    auto with = [&](const char* member, json value) {
        json b = good;
        b[member] = std::move(value);
        return b;
    };
    // A missing titleId is answered like a wrong one. The numeric deviceId is refused, not turned
    // into text. The case with create set to false gets its 404 because kDevice has no account,
    // which holds as long as no case in the table logs it in.
    const std::vector<Case> cases = {
        {with("titleId", "FFFF"), 403, "wrong_title"},
        {json{{"provider", "custom"}, {"deviceId", kDevice}}, 403, "wrong_title"},
        {with("deviceId", "short-id"), 400, "invalid_device_id"},
        {with("deviceId", std::string(129, 'a')), 400, "invalid_device_id"},
        {with("deviceId", "device id with spaces"), 400, "invalid_device_id"},
        {with("deviceId", 12345678901234567), 400, "invalid_device_id"},
        {with("provider", "steam"), 400, "invalid_value"},
        {with("create", "yes"), 400, "invalid_value"},
        {with("deviceName", std::string(300, 'x')), 400, "invalid_value"},
        {with("create", false), 404, "account_not_found"},
        {json::array({good}), 400, "bad_json"},
    };
    for (const auto& c : cases) {
        Answer a = client().post("/v1/auth/device", c.body);
        EXPECT_EQ(a.status, c.status) << c.body.dump();
        EXPECT_EQ(a.body["error"], c.code) << c.body.dump();
        EXPECT_TRUE(a.body["message"].is_string());
    }
    // Sent as raw text, since a json value cannot hold a body that breaks off in the middle.
    EXPECT_EQ(client().send("POST", "/v1/auth/device", "{\"titleId\":").body["error"], "bad_json");
}

TEST_P(Endpoints, CallsNeedALiveToken)
{
    Session s = client().login(kDevice);
    // The last one is a live token with one character added: the whole token has to match, not
    // just its beginning.
    for (const std::string& token : {std::string(), std::string("not-a-token"), std::string(43, 'A'),
                                     std::string("bad token!"), s.token + "x"}) {
        Answer a = client().get("/v1/user-data", token);
        EXPECT_EQ(a.status, 401) << token;
        EXPECT_EQ(a.body["error"], "unauthorized");
        EXPECT_EQ(a.headers.find("WWW-Authenticate")->second, "Bearer");
    }
    // The token is genuine but comes under the wrong scheme, and that alone must be enough to
    // refuse it.
    EXPECT_EQ(client().send("GET", "/v1/user-data", "", "", {{"Authorization", "Basic " + s.token}}).status, 401);

    // One second past seven days. The fresh login that follows works, so it is the session that
    // has run out and not the account.
    clock_.jump(7 * 24 * 3600 + 1);
    EXPECT_EQ(client().get("/v1/user-data", s.token).status, 401);
    EXPECT_EQ(client().get("/v1/user-data", client().login(kDevice).token).status, 200);
}

TEST_P(Endpoints, AnAccountKeepsOnlyItsNewestSessions)
{
    std::vector<Session> logins;
    // Eleven logins: the first token is dead and the second still works, so ten sessions are kept
    // and the oldest gives way.
    for (int i = 0; i < 11; ++i) logins.push_back(client().login(kDevice));
    EXPECT_EQ(client().get("/v1/user-data", logins.front().token).status, 401);
    EXPECT_EQ(client().get("/v1/user-data", logins[1].token).status, 200);
    EXPECT_EQ(client().get("/v1/user-data", logins.back().token).status, 200);
}

TEST_P(Endpoints, UserDataWritesAreConditionalOnTheVersion)
{
    Session s = client().login(kDevice);
    // An account with nothing saved gets an empty object, not null or an error.
    EXPECT_EQ(client().get("/v1/user-data", s.token).body, json({{"data", json::object()}}));

    // Version 0 stands for "nothing stored yet", so the first save expects 0 and makes version 1;
    // the next expects 1 and makes 2.
    EXPECT_EQ(save(client(), s, 0, gameData(7, 350)).body, json({{"key", "GameData"}, {"version", 1}}));
    EXPECT_EQ(save(client(), s, 1, gameData(8, 400)).body["version"], 2);

    // A reinstall that read nothing tries to create, another install is a version behind.
    for (int stale : {0, 1, 5}) {
        // The store holds version 2, so 0 and 1 are behind it and 5 is ahead; any difference is a
        // conflict. The answer carries the stored value and its version, so a client can sort
        // things out without another read.
        Answer conflict = save(client(), s, stale, gameData(1, 0));
        EXPECT_EQ(conflict.status, 409);
        EXPECT_EQ(conflict.body["error"], "version_conflict");
        EXPECT_EQ(conflict.body["current"], json({{"value", gameData(8, 400).dump()}, {"version", 2}}));
    }
    Answer read = client().get("/v1/user-data", s.token);
    // Still the level 8 record: none of the three refused writes changed it.
    EXPECT_EQ(read.body["data"]["GameData"], json({{"value", gameData(8, 400).dump()}, {"version", 2}}));

    Session other = client().login("second-device-0000001");
    // Expecting a version where nothing is stored is a conflict too. The answer gives version 0,
    // the one to expect for a first save.
    Answer none = save(client(), other, 3, gameData(1, 0));
    EXPECT_EQ(none.status, 409);
    EXPECT_EQ(none.body["current"], json({{"value", nullptr}, {"version", 0}}));

    json purchases{{"Coins2000", true}, {"NoAds", false}};
    // Each key counts its own versions: GameData is at 2 here, and this one still starts from 0.
    Answer iap = client().put("/v1/user-data/InAppPurchasesData",
                              {{"value", purchases.dump()}, {"expectedVersion", 0}}, s.token);
    EXPECT_EQ(iap.body, json({{"key", "InAppPurchasesData"}, {"version", 1}}));
    EXPECT_EQ(client().get("/v1/user-data", s.token).body["data"].size(), 2u);
}

TEST_P(Endpoints, AResentRequestIdIsAnsweredOnce)
{
    Session s = client().login(kDevice);
    Answer first = save(client(), s, 0, gameData(3, 100), "req-1");
    // By now the stored version is 1, so expecting 0 would be a conflict if the id were not
    // recognised. A client that lost the first reply can therefore just send again.
    Answer resent = save(client(), s, 0, gameData(3, 100), "req-1");
    EXPECT_EQ(first.status, 200);
    EXPECT_EQ(resent.status, 200);
    EXPECT_EQ(resent.body, first.body);
    // The id stands for the first request whatever the resend carries.
    EXPECT_EQ(save(client(), s, 0, gameData(9, 999), "req-1").body, first.body);
    EXPECT_EQ(save(client(), s, 1, gameData(4, 150), "req-2").body["version"], 2);
    // The old id still gets its old answer, version 1, although the store has moved on to 2. The
    // read below shows that the resend did not bring back the old value.
    EXPECT_EQ(save(client(), s, 0, gameData(3, 100), "req-1").body["version"], 1);
    Answer read = client().get("/v1/user-data", s.token);
    EXPECT_EQ(read.body["data"]["GameData"], json({{"value", gameData(4, 150).dump()}, {"version", 2}}));
    // Ids belong to their account and their key.
    Session other = client().login("second-device-0000001");
    // "req-2" was used by the first account and "req-1", below, for GameData. Both are new here,
    // so each makes a first version instead of repeating an earlier answer.
    EXPECT_EQ(save(client(), other, 0, gameData(1, 5), "req-2").body["version"], 1);
    Answer iap = client().put("/v1/user-data/InAppPurchasesData",
                              {{"value", "{}"}, {"expectedVersion", 0}, {"requestId", "req-1"}}, s.token);
    EXPECT_EQ(iap.body, json({{"key", "InAppPurchasesData"}, {"version", 1}}));
}

TEST_P(Endpoints, ARefusedWriteLeavesItsRequestIdFree)
{
    Session s = client().login(kDevice);
    EXPECT_EQ(save(client(), s, 0, gameData(1, 10), "req-1").status, 200);
    // Version 1 is stored, so expecting 0 is refused.
    Answer refused = save(client(), s, 0, gameData(2, 20), "req-2");
    EXPECT_EQ(refused.status, 409);
    Answer resent = save(client(), s, 0, gameData(2, 20), "req-2");
    EXPECT_EQ(resent.status, 409);
    EXPECT_EQ(resent.body, refused.body);
    // The same id now succeeds with the right version. Had the refusal been remembered under the
    // id, this would have been answered 409 again.
    EXPECT_EQ(save(client(), s, 1, gameData(2, 20), "req-2").body, json({{"key", "GameData"}, {"version", 2}}));
}

TEST_P(Endpoints, RacingFirstLoginsOfOneDeviceMakeOneAccount)
{
    constexpr int kLogins = 8;
    // Sized before the threads start: each one fills its own slot, and the vector never grows
    // under them.
    std::vector<Session> sessions(kLogins);
    std::vector<std::thread> threads;
    for (int i = 0; i < kLogins; ++i)
        threads.emplace_back([&, i] { sessions[i] = newClient()->login(kDevice, "android"); });
    for (auto& t : threads) t.join();
    int created = 0;
    for (const auto& s : sessions) {
        EXPECT_EQ(s.accountId, sessions[0].accountId);
        // Adds one for each login that reports creating the account; the sum must be exactly 1,
        // however the eight requests interleave.
        created += s.created;
        // Eight logins stay within the ten sessions an account keeps, so every token must still
        // work. Raising kLogins above ten would break this check.
        EXPECT_EQ(client().get("/v1/user-data", s.token).status, 200);
    }
    EXPECT_EQ(created, 1);
}

TEST_P(Endpoints, RacingWritersGetOneWinner)
{
    Session s = client().login(kDevice);
    constexpr int kWriters = 8;
    std::vector<int> creates(kWriters), resends(kWriters);
    std::vector<json> resendBodies(kWriters);
    std::vector<std::thread> threads;
    for (int i = 0; i < kWriters; ++i)
        threads.emplace_back([&, i] {
            auto c = newClient();
            // First race: all expect version 0, so one create wins and the rest get 409. Whichever
            // way it goes, the record exists once this answer is in, so the next write has
            // something to build on.
            creates[i] = save(*c, s, 0, gameData(i, i)).status;
            // Second race: all send one request id expecting version 1. The first to arrive makes
            // version 2, and the others get that same answer although version 1 is gone by then.
            Answer a = save(*c, s, 1, gameData(20, 20), "same-request");
            resends[i] = a.status;
            resendBodies[i] = a.body;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::count(creates.begin(), creates.end(), 200), 1);
    EXPECT_EQ(std::count(creates.begin(), creates.end(), 409), kWriters - 1);
    // Without the shared id only one of these could succeed, as in the first race.
    EXPECT_EQ(std::count(resends.begin(), resends.end(), 200), kWriters);
    for (const auto& body : resendBodies) EXPECT_EQ(body, json({{"key", "GameData"}, {"version", 2}}));
}

TEST_P(Endpoints, StoredValuesMustBeWellFormedRecords)
{
    Session s = client().login(kDevice);
    // Known members are checked for type and range: 2147483648 is one above the largest 32-bit
    // value, and SetPlayerName has to be a boolean, not 1. Further down the request itself is
    // wrong: a record sent as an object, a missing, negative or textual version, and request ids
    // that are empty or contain a space.
    const std::vector<json> bodies = {
        {{"value", "not json"}, {"expectedVersion", 0}},
        {{"value", "[1,2]"}, {"expectedVersion", 0}},
        {{"value", json{{"LevelCompleted", -1}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"LevelCompleted", "3"}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"TotalScores", 2147483648LL}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"Coins", 1.5}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"PlayerName", 5}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"SetPlayerName", 1}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"Pad", std::string(2100, 'x')}}.dump()}, {"expectedVersion", 0}},
        {{"value", json{{"LevelCompleted", 1}}}, {"expectedVersion", 0}},
        {{"value", "{}"}},
        {{"value", "{}"}, {"expectedVersion", -1}},
        {{"value", "{}"}, {"expectedVersion", "1"}},
        {{"value", "{}"}, {"expectedVersion", 0}, {"requestId", ""}},
        {{"value", "{}"}, {"expectedVersion", 0}, {"requestId", "has space"}},
    };
    // Each body goes to a key that holds nothing yet, so a stale version cannot be what refuses
    // it.
    for (const auto& body : bodies) {
        Answer a = client().put("/v1/user-data/GameData", body, s.token);
        EXPECT_EQ(a.status, 400) << body.dump();
        EXPECT_EQ(a.body["error"], "invalid_value") << body.dump();
    }
    Answer iap = client().put("/v1/user-data/InAppPurchasesData",
                              {{"value", json{{"NoAds", 1}}.dump()}, {"expectedVersion", 0}}, s.token);
    EXPECT_EQ(iap.body["error"], "invalid_value");
    // The record is fine and the key is not known, so this is a 404 and not an invalid value.
    EXPECT_EQ(client().put("/v1/user-data/Other", {{"value", "{}"}, {"expectedVersion", 0}}, s.token).status, 404);

    // Unknown members pass; a null name is a name not yet chosen.
    json full{{"LevelCompleted", 11}, {"WeaponSelected", 4}, {"TotalScores", 2147483647}, {"Coins", 0},
              {"Gems", 3}, {"PlayerName", nullptr}, {"SetPlayerName", false}, {"RemoveAds", true}, {"Extra", "x"}};
    // Expecting version 0 works only if none of the bodies above was stored.
    EXPECT_EQ(save(client(), s, 0, full).status, 200);
    // The value comes back exactly as the text that was sent, with the unknown member still in it.
    EXPECT_EQ(client().get("/v1/user-data", s.token).body["data"]["GameData"]["value"], full.dump());
}

TEST_P(Endpoints, StatsKeepTheBestValue)
{
    Session s = client().login(kDevice);
    // Posts a value and returns the one the server says it now holds, which may be an older and
    // better one.
    auto kept = [&](const json& value) { return stat(client(), s, value).body["stats"][0]["value"]; };
    EXPECT_EQ(kept(500), 500);
    EXPECT_EQ(kept(400), 500);
    EXPECT_EQ(kept(500), 500);
    EXPECT_EQ(kept(2147483647LL), 2147483647LL);

    // Numbers that are negative, too large or fractional are out of range, while text is an
    // invalid value: clients can tell the two apart by the error code.
    for (const json& value : {json(-1), json(2147483648LL), json(1e20), json(2.5)})
        EXPECT_EQ(stat(client(), s, value).body["error"], "stat_out_of_range") << value;
    EXPECT_EQ(stat(client(), s, "5").body["error"], "invalid_value");
    EXPECT_EQ(client().post("/v1/stats", {{"stats", {{{"name", "Kills"}, {"value", 1}}}}}, s.token).body["error"],
              "invalid_value");
    EXPECT_EQ(client().post("/v1/stats", {{"stats", json::array()}}, s.token).body["error"], "invalid_value");
}

TEST_P(Endpoints, LeaderboardOrdersByScoreThenWhoReachedItFirst)
{
    // Accounts are numbered a, b, c, d; d reaches 90 before b does.
    Session a = client().login("account-a-0000000001"), b = client().login("account-b-0000000001"),
            c = client().login("account-c-0000000001"), d = client().login("account-d-0000000001");
    // The order of these calls decides the ties, as equal scores rank by who got there first. The
    // resulting board is d 90, b 90, a 40, c 10.
    stat(client(), d, 90);
    stat(client(), b, 90);
    stat(client(), a, 40);
    stat(client(), c, 10);
    stat(client(), d, 80); // a lower score changes nothing, not even when d reached 90

    Answer top = client().get("/v1/leaderboards/TotalScore?start=0&max=100", a.token);
    ASSERT_EQ(top.status, 200);
    EXPECT_EQ(top.body["total"], 4);
    EXPECT_EQ(boardIds(top), (std::vector<std::string>{d.accountId, b.accountId, a.accountId, c.accountId}));
    // Positions count from 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(top.body["entries"][i]["position"], i);
    EXPECT_EQ(top.body["entries"][0]["score"], 90);
    // These logins name no provider; an android login shows as AndroidDevice, as in
    // DisplayNamesAreStoredAndShownVerbatim.
    EXPECT_EQ(top.body["entries"][0]["origination"], "CustomId");
    EXPECT_TRUE(top.body["entries"][0]["displayName"].is_null());

    // a reaches 90 last.
    stat(client(), a, 90);
    // The board is now d, b, a at 90 and then c. Skipping one and taking two gives b and a, and
    // their positions are those on the whole board, so the first entry here says 1.
    Answer page = client().get("/v1/leaderboards/TotalScore?start=1&max=2", a.token);
    EXPECT_EQ(boardIds(page), (std::vector<std::string>{b.accountId, a.accountId}));
    EXPECT_EQ(page.body["entries"][0]["position"], 1);
    EXPECT_EQ(boardIds(client().get("/v1/leaderboards/TotalScore", a.token)).size(), 4u);

    // The window around c slides up at the bottom of the board.
    Answer around = client().get("/v1/leaderboards/TotalScore/around-me?count=3", c.token);
    EXPECT_EQ(boardIds(around), (std::vector<std::string>{b.accountId, a.accountId, c.accountId}));
    Answer aroundTop = client().get("/v1/leaderboards/TotalScore/around-me?count=2", d.token);
    EXPECT_EQ(boardIds(aroundTop), (std::vector<std::string>{d.accountId, b.accountId}));
    Session none = client().login("account-e-0000000001");
    Answer unranked = client().get("/v1/leaderboards/TotalScore/around-me", none.token);
    // A player without a score has no place to centre on: the list is empty, but the total still
    // counts the four who have one.
    EXPECT_EQ(unranked.body, json({{"entries", json::array()}, {"total", 4}}));
}

TEST_P(Endpoints, AroundMeCentresThePlayerAmongTies)
{
    // The index is the player's number in the rows below. Scores are sent in this order, so the
    // three players with 40 rank 0, 2, 4.
    const std::vector<int> scores = {40, 50, 40, 30, 40, 20};
    std::vector<Session> players;
    for (size_t i = 0; i < scores.size(); ++i) {
        players.push_back(client().login("around-player-00000" + std::to_string(i)));
        stat(client(), players.back(), scores[i]);
    }
    // Board: 50 (1), 40 (0), 40 (2), 40 (4), 30 (3), 20 (5).
    auto window = [&](int player, int count) {
        Answer a = client().get("/v1/leaderboards/TotalScore/around-me?count=" + std::to_string(count),
                                players[player].token);
        std::vector<std::pair<int, int>> rows; // position, player
        // Turns account ids back into player numbers, so the expected rows can be written as pairs
        // of position and player.
        for (const auto& e : a.body["entries"])
            for (size_t p = 0; p < players.size(); ++p)
                if (e["accountId"] == players[p].accountId) rows.emplace_back(e["position"], static_cast<int>(p));
        EXPECT_EQ(a.body["total"], 6);
        return rows;
    };
    using Rows = std::vector<std::pair<int, int>>;
    EXPECT_EQ(window(2, 1), (Rows{{2, 2}}));
    EXPECT_EQ(window(2, 3), (Rows{{1, 0}, {2, 2}, {3, 4}}));
    // An even count cannot be centred: from position 2, a window of four takes one row above the
    // player and two below.
    EXPECT_EQ(window(2, 4), (Rows{{1, 0}, {2, 2}, {3, 4}, {4, 3}}));
    EXPECT_EQ(window(4, 5), (Rows{{1, 0}, {2, 2}, {3, 4}, {4, 3}, {5, 5}}));
    // At either end of the board the window shifts instead of shrinking: the last player sees
    // positions 3 to 5, and the first, on the next line, sees 0 to 2.
    EXPECT_EQ(window(5, 3), (Rows{{3, 4}, {4, 3}, {5, 5}}));
    EXPECT_EQ(window(1, 3), (Rows{{0, 1}, {1, 0}, {2, 2}}));
    // Asking for more rows than there are gives the whole board.
    EXPECT_EQ(window(3, 100).size(), 6u);
}

TEST_P(Endpoints, TheWeeklyBoardStartsAfreshEachIsoWeek)
{
    // The test clock starts on Friday 15 January 2027, 08:00 UTC, in week 2027-W02.
    Session a = client().login("weekly-player-0000001"), b = client().login("weekly-player-0000002");
    stat(client(), a, 10);
    const std::string weekly = "/v1/leaderboards/TotalScore?period=weekly";
    EXPECT_EQ(boardIds(client().get(weekly, a.token)), (std::vector<std::string>{a.accountId}));

    clock_.jump(2 * 86400 + 15 * 3600 + 59 * 60 + 59); // Sunday 23:59:59: still that week
    // 172800 seconds for two days plus 57599 for 15:59:59 carries Friday 08:00 to the last second
    // of the week.
    stat(client(), b, 5);
    EXPECT_EQ(boardIds(client().get(weekly, a.token)), (std::vector<std::string>{a.accountId, b.accountId}));

    clock_.jump(1); // Monday 00:00: 2027-W03
    Answer fresh = client().get(weekly, a.token);
    EXPECT_EQ(fresh.body, json({{"entries", json::array()}, {"total", 0}}));
    stat(client(), b, 5);
    // Lower than a's all-time 10, yet it counts here: the new week keeps its own best and is not
    // held back by earlier scores.
    stat(client(), a, 3);
    EXPECT_EQ(boardIds(client().get(weekly, a.token)), (std::vector<std::string>{b.accountId, a.accountId}));
    Answer around = client().get("/v1/leaderboards/TotalScore/around-me?period=weekly&count=1", a.token);
    EXPECT_EQ(around.body["entries"][0]["score"], 3);
    // The position is the one on the weekly board, even when a single row is asked for.
    EXPECT_EQ(around.body["entries"][0]["position"], 1);
    // All time keeps the best of every week.
    Answer allTime = client().get("/v1/leaderboards/TotalScore", a.token);
    EXPECT_EQ(boardIds(allTime), (std::vector<std::string>{a.accountId, b.accountId}));
    // The 3 from the second week did not replace the 10 from the first.
    EXPECT_EQ(allTime.body["entries"][0]["score"], 10);
    EXPECT_EQ(client().get("/v1/leaderboards/TotalScore?period=monthly", a.token).body["error"], "invalid_range");
}

TEST_P(Endpoints, LeaderboardRangesAreChecked)
{
    Session s = client().login(kDevice);
    // 101 and 10001 are the first values past the limits; 100 and 10000 are accepted at the end of
    // this test. "1e2" would be 100, but only plain digits count, and the last number does not fit
    // in 64 bits.
    for (const char* query : {"?max=0", "?max=101", "?start=-1", "?start=10001", "?start=abc", "?max=",
                              "?max=1e2", "?start=99999999999999999999"}) {
        Answer a = client().get(std::string("/v1/leaderboards/TotalScore") + query, s.token);
        EXPECT_EQ(a.status, 400) << query;
        EXPECT_EQ(a.body["error"], "invalid_range") << query;
    }
    for (const char* query : {"?count=0", "?count=101", "?count=x"})
        EXPECT_EQ(client().get(std::string("/v1/leaderboards/TotalScore/around-me") + query, s.token).status, 400);
    // An unknown board is a 404, unlike a bad range on a known one.
    EXPECT_EQ(client().get("/v1/leaderboards/Kills", s.token).status, 404);
    // Starting past the end of the board is allowed and gives an empty page.
    EXPECT_EQ(client().get("/v1/leaderboards/TotalScore?start=10000&max=100", s.token).body["entries"].size(), 0u);
}

TEST_P(Endpoints, DisplayNamesAreStoredAndShownVerbatim)
{
    Session s = client().login(kDevice, "android");
    // Without a score the player would not be on the board, and there would be no row to read the
    // name from.
    stat(client(), s, 10);
    // The quote would end the text if the name were pasted into a statement. It has to come back
    // unchanged like any other name.
    const std::string sql = "Robert'); DROP TABLE accounts;--";
    // Thirty-two characters are accepted here and thirty-three are refused in the next test. The
    // spaces around "padded" must not be trimmed.
    for (const std::string& name : {sql, std::string("\xF0\x9F\xA7\x9F zombie \xE2\x98\x85 slayer"),
                                    std::string(32, 'n'), std::string(" padded ")}) {
        Answer a = client().put("/v1/account/display-name", {{"displayName", name}}, s.token);
        EXPECT_EQ(a.body, json({{"displayName", name}}));
        Answer top = client().get("/v1/leaderboards/TotalScore", s.token);
        EXPECT_EQ(top.body["entries"][0]["displayName"], name);
        EXPECT_EQ(top.body["entries"][0]["origination"], "AndroidDevice");
        // Answered from the board's own copy of the names once the board is in memory.
        Answer around = client().get("/v1/leaderboards/TotalScore/around-me?count=1", s.token);
        EXPECT_EQ(around.body["entries"][0]["displayName"], name);
    }
    // An empty name takes the name away: the answer and both views of the board then show null.
    EXPECT_EQ(client().put("/v1/account/display-name", {{"displayName", ""}}, s.token).body["displayName"], nullptr);
    EXPECT_TRUE(client().get("/v1/leaderboards/TotalScore", s.token).body["entries"][0]["displayName"].is_null());
    EXPECT_TRUE(client().get("/v1/leaderboards/TotalScore/around-me", s.token).body["entries"][0]["displayName"].is_null());
}

TEST_P(Endpoints, DisplayNamesRefuseControlAndInvisibleText)
{
    Session s = client().login(kDevice);
    // The length 5 is needed for the name with a zero byte, because the string would otherwise end
    // there and the test would send a plain "nul". A name of spaces alone is refused too, though
    // spaces around visible text are fine.
    for (const std::string& name :
         {std::string("tab\there"), std::string("new\nline"), std::string("nul\0x", 5), std::string("del\x7F"),
          std::string("c1\xC2\x85"), std::string("\xE2\x80\xAEreversed"), std::string("\xE2\x81\xA6isolate"),
          std::string("   "), std::string("\xE3\x80\x80\xE2\x80\x8B"), std::string(33, 'n'),
          std::string("\xE2\x80\x8F"), std::string("\xF3\xA0\x81\x81"), std::string("\xD8\x9C")}) {
        Answer a = client().put("/v1/account/display-name", {{"displayName", name}}, s.token);
        EXPECT_EQ(a.status, 400) << json(name).dump();
        EXPECT_EQ(a.body["error"], "invalid_display_name");
    }
    EXPECT_EQ(client().put("/v1/account/display-name", {{"displayName", 7}}, s.token).body["error"],
              "invalid_display_name");
    // These bytes are not valid UTF-8, and the library would throw when dumping them, so the body
    // is written by hand. It is refused while being parsed, before the name rules apply.
    EXPECT_EQ(client().send("PUT", "/v1/account/display-name", "{\"displayName\":\"\xC0\xAF\"}", s.token).body["error"],
              "bad_json");
}

TEST_P(Endpoints, HealthNamesTheStore)
{
    // Asked without a token. The store's name must equal the test parameter, so the third run has
    // to answer "postgresql+redis" in full.
    EXPECT_EQ(client().get("/v1/health", "").body, json({{"ok", true}, {"store", GetParam()}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, Endpoints, ::testing::Values("sqlite", "postgresql", "postgresql+redis"), storeName);

} // namespace

namespace {

// Runs against postgresql alone, since the test depends on dropping the database while the server
// is using it.
class LostStore : public ServerTest {};

// The database vanishes under a running server: every call says so with 503 and
// Retry-After, and nothing crashes.
TEST_P(LostStore, CallsAnswer503WhileTheStoreIsGone)
{
    // Logging in has to come before the drop: the token is then genuine, and what follows can only
    // be blamed on the lost store.
    Session s = client().login(kDevice);
    PgCluster::shared(nullptr)->dropDatabase(url_);

    Answer health = client().get("/v1/health", "");
    EXPECT_EQ(health.status, 503);
    EXPECT_EQ(health.body["error"], "store_unavailable");
    EXPECT_EQ(health.headers.find("Retry-After")->second, "1");
    // 503 and not 401: a session that cannot be looked up is not reported as a bad one, so a
    // client has no cause to throw its token away.
    EXPECT_EQ(client().get("/v1/user-data", s.token).status, 503);
    EXPECT_EQ(client().post("/v1/auth/device", {{"titleId", kTitle}, {"provider", "custom"}, {"deviceId", kDevice}})
                  .body["error"],
              "store_unavailable");
}

INSTANTIATE_TEST_SUITE_P(Stores, LostStore, ::testing::Values("postgresql"), storeName);

} // namespace
