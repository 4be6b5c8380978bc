// The backend client: logins and their lines, restore and merge, versioned
// saves, the outbox and its retries, the name and the leaderboard.
#include <sys/stat.h>

#include "backend_fixture.h"
#include "platform/text/text_file.h"
#include "services/backend/leaderboard_delivery.h"

namespace sr::test {
namespace {

using nlohmann::json;

// Reads the level out of a saved record. Text that is not JSON, a missing key or a value that is
// no number throws, so the test fails instead of comparing a default.
int levelIn(const std::string& text) { return json::parse(text).at("LevelCompleted").get<int>(); }

TEST_F(BackendTest, AFirstDesktopLoginCreatesTheAccountAndSavesTheRecord) {
    // Set before boot, so that the first login has a score to publish; it comes back below as the
    // TotalScore statistic.
    data().TotalScores = 30;
    boot();
    EXPECT_TRUE(logged("User Created First Time"));
    EXPECT_TRUE(logged("HELOOOOOOOOOOOOOOO"));
    EXPECT_TRUE(logged("Data Send to Backend Server Sucessfully"));
    EXPECT_TRUE(logged("Stats Updated Succesfully"));
    EXPECT_TRUE(logged("HELOOOOOOO WORLD"));
    EXPECT_TRUE(backend().IsLogin);
    EXPECT_EQ(backend()._backendUserIdentifier, "17");
    ASSERT_TRUE(server.data.count("GameData"));
    // The cloud gets the very text stored in the preferences, not a second serialisation of the
    // data.
    EXPECT_EQ(server.data["GameData"].value, engine->prefs().getString(prefkeys::GameData));
    EXPECT_EQ(server.stats["TotalScore"], 30);
    EXPECT_TRUE(backend().outbox().empty());
    // The login names this device, and nothing in it is a secret or the fixed id everyone shared.
    const auto login = json::parse(server.calls.front().body);
    EXPECT_EQ(login["provider"], "custom");
    EXPECT_EQ(login["deviceId"], backend().DeviceId);
    EXPECT_EQ(login["titleId"], "5A7C");
    EXPECT_TRUE(backend().UserName.empty() && backend().UserPassword.empty());
}

TEST_F(BackendTest, ARestoreBeforeLoginKeepsTheRecordInTheOutbox) {
    server.reachable = false;
    // The stored record is restored without any login. The save that follows is refused because
    // nobody is logged in, and the record then waits in the outbox.
    engine->prefs().setString(prefkeys::GameData, R"({"LevelCompleted":5,"TotalScores":40})");
    boot();
    EXPECT_EQ(data().LevelCompleted, 5);
    EXPECT_EQ(data().TotalScores, 40);
    EXPECT_TRUE(logged("Updating Data From Server"));
    EXPECT_TRUE(logged(",.,.,..,.,.,., Exception././././// " + std::string(kNotLoggedInMessage)));
    EXPECT_TRUE(logged("Custom Login Error connection_failed"));
    EXPECT_FALSE(backend().IsLogin);
    EXPECT_EQ(levelIn(engine->prefs().getString(prefkeys::GameData)), 5);

    // On disk beside the preferences, private to the player.
    const auto outbox = (home / "backend-outbox.json").string();
    // The word struct is needed, since stat is also the name of the function called below.
    struct stat info {};
    ASSERT_EQ(::stat(outbox.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // A record's value is itself JSON text inside the outbox's JSON, hence the two parses.
    EXPECT_EQ(levelIn(json::parse(*readTextFile(outbox))["records"]["GameData"]["value"]), 5);
}

TEST_F(BackendTest, UnreadableStoredTextIsKeptAsideNotLost) {
    server.reachable = false;
    engine->prefs().setString(prefkeys::GameData, "{not json");
    boot();
    // The bad text moves to a numbered key before the main key is written again with a fresh
    // record at the starting level of 1.
    EXPECT_EQ(engine->prefs().getString("GameData.corrupt-1"), "{not json");
    EXPECT_TRUE(capture->hasLineContaining("kept as the preference GameData.corrupt-1"));
    EXPECT_EQ(levelIn(engine->prefs().getString(prefkeys::GameData)), 1);
}

TEST_F(BackendTest, AReinstallNeverOverwritesTheCloudProgress) {
    server.accountExists = true;
    // The cloud copy is at level 7 and version 3, while the device holds a level 1 record that
    // knows no version. The stale record must lose, and the cloud's values must be merged into the
    // game.
    server.data["GameData"] = {R"({"LevelCompleted":7,"TotalScores":300,"PlayerName":"Ann","SetPlayerName":true})", 3};
    server.data["InAppPurchasesData"] = {R"({"NoAds":false})", 1};
    // The restore's record, written before the cloud copy was read, goes out with version 0.
    engine->prefs().setString(prefkeys::GameData, R"({"LevelCompleted":1})");
    boot();
    EXPECT_TRUE(logged("User was Already Created"));
    EXPECT_EQ(data().LevelCompleted, 7);
    EXPECT_EQ(data().TotalScores, 300);
    EXPECT_EQ(data().PlayerName, "Ann");
    EXPECT_TRUE(data().SetPlayerName);
    // Looks at every write the server accepted, not just the last: a level 1 write that was
    // corrected afterwards would slip past the final check.
    for (const auto& accepted : server.acceptedGameData) EXPECT_EQ(levelIn(accepted), 7) << accepted;
    EXPECT_EQ(levelIn(server.data["GameData"].value), 7);
    EXPECT_TRUE(backend().outbox().empty());
}

TEST_F(BackendTest, AFailedSaveWaitsInTheOutboxAndReachesTheServerLater) {
    boot();
    // Forced replies are used up in order, the 503 by the save below and the 429 by its first
    // retry. They are set after boot() so that the login does not consume them.
    server.forced = {{503, R"({"error":"store_unavailable","message":"down"})"},
                     {429, R"({"error":"rate_limited","message":"slow"})", {}, 30.0}};
    data().LevelCompleted = 4;
    backend().SendGameData();
    settle();
    EXPECT_EQ(capture->count("Data Send to Backend Server Sucessfully"), 1u); // only the first login's
    EXPECT_TRUE(capture->hasLineContaining("Cloud save of GameData failed (store_unavailable: down)"));
    EXPECT_EQ(backend().outbox().records().count("GameData"), 1u);

    // The first retry meets the rate limit, which asks for 30 s.
    advanceSeconds(settings.retryFirstSeconds);
    settle();
    // Counted after the 429, so any further write would show up as a difference.
    const auto writes = server.count("PUT", "/v1/user-data/");
    // 25 s is short of the 30 asked for; the 10 s further down bring the total to 35 and let the
    // retry go out.
    advanceSeconds(25.0);
    settle();
    EXPECT_EQ(server.count("PUT", "/v1/user-data/"), writes) << "sent again before Retry-After";
    advanceSeconds(10.0);
    settle();
    EXPECT_EQ(levelIn(server.data["GameData"].value), 4);
    EXPECT_TRUE(backend().outbox().empty());
    EXPECT_EQ(capture->count("Cloud save of GameData failed (store_unavailable: down); kept on this device and sent "
                             "again when the server is reachable"),
              1u) << "one warning, not one per attempt";
}

TEST_F(BackendTest, OfflineAtStartTheOutboxIsSentOnceTheServerAnswers) {
    server.reachable = false;
    boot();
    data().LevelCompleted = 3;
    // Although refused, this save replaces the record waiting in the outbox, so level 3 is what
    // arrives in the end.
    backend().SendGameData(); // refused: not logged in
    EXPECT_FALSE(server.data.count("GameData"));
    server.reachable = true;
    // Each turn advances by the longest wait of the schedule, enough for a retry to fall due. The
    // bound of six turns makes a retry that never comes fail at the assertion instead of looping
    // forever.
    for (int i = 0; i < 6 && !server.data.count("GameData"); ++i) {
        advanceSeconds(settings.retryMaxSeconds);
        settle();
    }
    ASSERT_TRUE(server.data.count("GameData"));
    EXPECT_EQ(levelIn(server.data["GameData"].value), 3);
    EXPECT_TRUE(backend().IsLogin);
}

// A server that cannot be reached costs one login per wait of the retry
// schedule, however much the game asks of it meanwhile; the reason is said once.
TEST_F(BackendTest, AFailedLoginIsTriedAgainOnlyOnTheRetrySchedule) {
    server.reachable = false;
    boot();
    EXPECT_EQ(server.count("POST", "/v1/auth/device"), 1u);
    data().PlayerName = "Zed";
    for (int frame = 0; frame < 50; ++frame) { // under the first wait's shortest (half of retryFirstSeconds)
        // A level that changes each frame makes every save new work, so the single login is not
        // owed to identical records being skipped.
        data().LevelCompleted = 2 + frame;
        backend().SendGameData();
        backend().UpdatePlayerDisplayName();
        frames(1);
    }
    EXPECT_EQ(server.count("POST", "/v1/auth/device"), 1u);
    // These 121 frames carry the game past the first wait but not through the second, so exactly
    // one more login is made.
    advanceSeconds(settings.retryFirstSeconds);
    settle();
    EXPECT_EQ(server.count("POST", "/v1/auth/device"), 2u);
    EXPECT_EQ(capture->count("Logging in failed (connection_failed: Could not establish connection); kept on this "
                             "device and sent again when the server is reachable"),
              1u);
}

TEST_F(BackendTest, ARenameBeforeLoginIsAnErrorResultAndWaitsForTheLogin) {
    server.reachable = false;
    boot();
    data().PlayerName = "Zed";
    // The refusal is returned at once, while the name goes to the outbox to be sent after a login.
    const auto refusal = backend().UpdatePlayerDisplayName();
    ASSERT_TRUE(refusal.has_value());
    EXPECT_TRUE(logged("Update Player Name Error not_logged_in"));
    EXPECT_EQ(backend().outbox().pendingName(), "Zed");

    // The cloud copy's older name does not replace the rename still on its way.
    server.accountExists = true;
    // Gives the coming login an older name to merge, which must lose to the pending one.
    server.data["GameData"] = {R"({"LevelCompleted":2,"PlayerName":"Old"})", 1};
    server.reachable = true;
    for (int i = 0; i < 6 && !server.displayName; ++i) {
        advanceSeconds(settings.retryMaxSeconds);
        settle();
    }
    EXPECT_EQ(server.displayName, "Zed");
    EXPECT_EQ(data().PlayerName, "Zed");
    // The pending name is cleared once the server has taken it.
    EXPECT_FALSE(backend().outbox().pendingName());
}

TEST_F(BackendTest, TheOutboxOutlivesARestart) {
    server.reachable = false;
    boot();
    data().PlayerName = "Kit";
    backend().UpdatePlayerDisplayName();
    // The new engine gets a new GameData without this name, so "Kit" can reach the server only
    // from what was written to disk.
    restart(); // the game closed before the server was back
    server.reachable = true;
    boot();
    EXPECT_EQ(server.displayName, "Kit");
    EXPECT_FALSE(backend().outbox().pendingName());
}

TEST_F(BackendTest, AnUnreadableOutboxIsKeptAside) {
    std::filesystem::create_directories(home);
    // The closing brace is missing, so the text cannot be parsed. It has to be in place before
    // boot() for the client to meet it.
    ASSERT_TRUE(writeTextFileAtomically((home / "backend-outbox.json").string(), "{\"records\": 7"));
    boot();
    EXPECT_TRUE(capture->hasLineContaining("kept as " + (home / "backend-outbox.json.corrupt-1").string()));
    // The set-aside copy keeps the exact bytes, and the bad file does not stop the login.
    EXPECT_EQ(*readTextFile((home / "backend-outbox.json.corrupt-1").string()), "{\"records\": 7");
    EXPECT_TRUE(backend().IsLogin);
}

TEST_F(BackendTest, AnExpiredSessionLogsInAgainAndResends) {
    boot();
    // This answers the save below, not the login, which boot() has already finished.
    server.forced = {{401, R"({"error":"unauthorized","message":"expired"})"}};
    data().LevelCompleted = 6;
    backend().SendGameData();
    settle();
    // The 401 ends the session at once, but the new login waits for the retry schedule.
    EXPECT_FALSE(engine->service<BackendService>().isLoggedIn());
    advanceSeconds(settings.retryFirstSeconds);
    settle();
    EXPECT_EQ(server.count("POST", "/v1/auth/device"), 2u);
    // The save that met the 401 stayed in the outbox and is sent again under the new session.
    EXPECT_EQ(levelIn(server.data["GameData"].value), 6);
}

TEST_F(BackendTest, AReturningAccountWithNoCloudCopySaysSo) {
    server.accountExists = true;
    boot();
    EXPECT_EQ(capture->count("Null/NO Data Fetching from Server..."), 2u);
    // A first login uploads the record, but an existing account with an empty cloud does not: the
    // preferences held nothing to restore, so no save was waiting.
    EXPECT_TRUE(server.data.empty()) << "no restore, nothing to send";
}

TEST_F(BackendTest, CloudCopiesThatDoNotFitAreNotMerged) {
    server.accountExists = true;
    // Fields are judged one by one: a string for a level, a negative score and a number for a flag
    // are each skipped, while the fitting name is still taken.
    server.data["GameData"] = {R"({"LevelCompleted":"9","TotalScores":-5,"SetPlayerName":1,"PlayerName":"Bo"})", 2};
    boot();
    EXPECT_EQ(data().LevelCompleted, 1);
    EXPECT_EQ(data().TotalScores, 0);
    EXPECT_FALSE(data().SetPlayerName);
    EXPECT_EQ(data().PlayerName, "Bo");
    EXPECT_TRUE(capture->hasLineContaining("LevelCompleted is not a whole number"));
}

TEST_F(BackendTest, LeaderboardRepliesAndTheirLines) {
    // A reply without entries counts as an empty board: the line is logged, but no board is stored
    // and the ready flag stays off.
    server.leaderboard = R"({"total":0})";
    boot();
    EXPECT_TRUE(logged("Leader Board is Empty"));
    EXPECT_FALSE(backend()._isLeaderboardReady);
    EXPECT_FALSE(backend().lastLeaderboard());

    server.leaderboard = R"({"entries":[{"position":0,"accountId":"5","displayName":null,"score":90,"origination":"GooglePlay"}],"total":1})";
    backend().GetLeaderboard("TotalScore");
    settle();
    EXPECT_TRUE(backend()._isLeaderboardReady);
    ASSERT_TRUE(backend().lastLeaderboard());
    const auto& row = backend().lastLeaderboard()->front();
    // A null name from the server stays absent instead of turning into an empty string.
    EXPECT_FALSE(row.DisplayName);
    EXPECT_EQ(row.PlayerBackendId, "5");
    EXPECT_EQ(row.Score, 90);
    EXPECT_EQ(row.origination, "GooglePlay");

    // The body is not JSON and carries no error code, so the code is made from the status:
    // http_500.
    server.forced = {{500, "oops"}};
    backend().GetLeaderboard("TotalScore");
    settle();
    EXPECT_TRUE(logged("LeaderBoard Failed"));
    EXPECT_TRUE(logged("http_500"));
}

// The player switches tabs faster than the server answers: only the tab shown gets rows.
TEST_F(BackendTest, ATabsBoardReachesThePanelOnlyWhileItIsShown) {
    boot();
    std::vector<LeaderboardView> delivered;
    engine->service<LeaderboardDelivery>().receiveWith(
        backend(), [&](const std::string&, LeaderboardView view, const std::vector<PlayerData>&) { delivered.push_back(view); });
    // Boot makes calls of its own, so the two requests are found by their offset from here.
    const auto before = server.calls.size();
    // No frame runs between the two requests, so the first is still unanswered when the second
    // changes the tab. Both are sent; it is the late answer that is held back from the panel.
    backend().GetLeaderboardView("TotalScore", LeaderboardView::AroundMe);
    backend().GetLeaderboardView("TotalScore", LeaderboardView::ThisWeek);
    settle();
    ASSERT_EQ(server.calls.size(), before + 2);
    EXPECT_EQ(server.calls[before].path, "/v1/leaderboards/TotalScore/around-me?count=11");
    EXPECT_EQ(server.calls[before + 1].path, "/v1/leaderboards/TotalScore?start=0&max=100&period=weekly");
    EXPECT_EQ(delivered, std::vector<LeaderboardView>{LeaderboardView::ThisWeek});
}

TEST_F(BackendTest, NothingIsFetchedOrSentWhileNotLoggedIn) {
    server.reachable = false;
    boot();
    // Includes the failed login of boot(). An unchanged count shows that both calls were turned
    // away without reaching the server.
    const auto calls = server.calls.size();
    backend().GetLeaderboard("TotalScore");
    backend().UpdatePlayerStat("TotalScore", 10);
    settle();
    EXPECT_TRUE(logged("HELOOOOOOO WORLD"));
    EXPECT_EQ(server.calls.size(), calls);
}

// A stored 12 (every level open) once restored as 1, and the next save wrote 1 back.
TEST_F(BackendTest, AStoredLevelOutOfRangeRestoresAtTheNearestAndIsSavedSo) {
    server.reachable = false;
    engine->prefs().setString(prefkeys::GameData, R"({"LevelCompleted":12})");
    boot();
    EXPECT_EQ(data().LevelCompleted, 11);
    // The corrected level is written back as well, so the next start reads 11 and has nothing left
    // to adjust.
    EXPECT_EQ(levelIn(engine->prefs().getString(prefkeys::GameData)), 11);
    EXPECT_EQ(capture->count("GameData copy: LevelCompleted 12 is outside 0 to 11, read as 11"), 1u);
}

// What the server would refuse as a display name is never sent: said once, kept here.
TEST_F(BackendTest, ADisplayNameTheServerWouldRefuseIsKeptHereAndSaidOnce) {
    boot();
    // Only blanks, 33 characters where 32 are allowed, and a control character. The last literal
    // is split because "B" is a hex digit and would join the escape.
    for (const std::string& name : {std::string("  "), std::string(33, 'n'), std::string("A\x01" "B")}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that the count below belongs to this name alone.
        capture->clear();
        data().PlayerName = name;
        const auto first = backend().UpdatePlayerDisplayName();
        // Repeating the same name returns the error again but must not log it again.
        const auto second = backend().UpdatePlayerDisplayName();
        settle();
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->code, "invalid_display_name");
        std::size_t said = 0;
        // rfind() with position 0 matches only at the start of the message, and the comparison
        // adds 0 or 1.
        for (const auto& entry : capture->entries()) said += entry.message.rfind("Update Player Name Error", 0) == 0;
        EXPECT_EQ(said, 1u);
        EXPECT_EQ(data().PlayerName, name);
        EXPECT_FALSE(backend().outbox().pendingName());
    }
    EXPECT_EQ(server.count("PUT", "/v1/account/display-name"), 0u);

    // The progress still goes to the cloud, without the name.
    data().LevelCompleted = 4;
    backend().SendGameData();
    settle();
    const auto cloud = json::parse(server.data["GameData"].value);
    EXPECT_EQ(cloud["LevelCompleted"], 4);
    EXPECT_TRUE(cloud["PlayerName"].is_null());
    // The device keeps the last name of the loop, while the cloud copy of the same record carries
    // null in its place.
    EXPECT_EQ(json::parse(engine->prefs().getString(prefkeys::GameData))["PlayerName"], data().PlayerName);
}

} // namespace
} // namespace sr::test
