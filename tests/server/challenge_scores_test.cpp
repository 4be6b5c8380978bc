// A weekly challenge score reaches the board only as its replay gives it: the
// server keeps it pending, the game re-runs the replay off the request path,
// and a forged score is refused and never shown. The replay is the marksman's
// own, played by the game built beside the server.
#include "test_server.h"

#include "sr_wire/base64url.h"
#include "sr_wire/child_run.h"
#include "sr_wire/wire.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace sr_test {
namespace {

constexpr int64_t kInWeek2 = 1'800'000'000; // Friday 15 January 2027, 08:00 UTC
// Must stay the ISO week that kInWeek2 falls in: the server's clock runs there, and an upload for
// a week that is over is refused with invalid_value.
const std::string kWeek = "2027-W02";
constexpr double kGameSeconds = 300;

struct Played {
    std::string replay;
    // Stays -1 unless the game itself confirms the replay for kWeek, and SetUp() refuses to go on
    // with that.
    int64_t score = -1;
};

// The marksman plays the week's challenge once; its replay and what it scored.
const Played& marksmansRun()
{
    // A function-local static is filled once per process, so the slow game runs are paid for by
    // the first test and shared by the others. The temporary folder is static too and outlives the
    // lambda.
    static const Played played = [] {
        static TempDir home;
        Played out;
        // The first run plays and records. Its prefs file lies in the temporary folder, and the
        // replay is read back from the replays folder beside it.
        const auto run = sr_wire::runChild({SR_GAME_EXE, "--headless", "--autoplay", "--challenge", kWeek, "--backend", "off",
                                            "--prefs", home.path() + "/prefs.json"},
                                           {kGameSeconds});
        EXPECT_TRUE(run.finished) << run.problem;
        // Opened as binary so the bytes reach the server unchanged. A missing file leaves the
        // replay empty, which SetUp() turns into a failure.
        std::ifstream file(home.path() + "/replays/replay-000001-level-11.srr", std::ios::binary);
        out.replay.assign(std::istreambuf_iterator<char>(file), {});
        // The second run replays the file and prints the score it gives. That number, not one read
        // from the first run, is what the tests treat as the honest score.
        const auto verified = sr_wire::runChild({SR_GAME_EXE, "--headless", "--replay",
                                                 home.path() + "/replays/replay-000001-level-11.srr", "--verify-score"},
                                                {kGameSeconds});
        // With exceptions turned off, output that is not JSON parses to a discarded value;
        // is_object() is then false and the score keeps its -1.
        const auto line = nlohmann::json::parse(verified.out, nullptr, false);
        if (line.is_object() && line.value("week", "") == kWeek) out.score = line.value("score", -1);
        return out;
    }();
    return played;
}

class ChallengeScores : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on with an
        // empty replay or a score that was never confirmed.
        ASSERT_FALSE(marksmansRun().replay.empty());
        ASSERT_GT(marksmansRun().score, 0);
        sr_server::ServerConfig config;
        config.dbUrl = "sqlite:" + dir.path() + "/backend.db";
        config.titleId = kTitle;
        config.rateLimits = {0, 0, 0};
        // Microseconds, moved on by one at every reading: the first gives 1'800'000'000'000'001.
        // Two readings never share an instant, yet the clock stays within kWeek. The lambda uses
        // this fixture's tick, so the server must not outlive it.
        config.clockMicros = [this] { return kInWeek2 * 1'000'000 + ++tick; };
        // The same executable that recorded the replay re-runs it on the server, so an honest
        // replay should give the same score in both places.
        config.verifierProgram = SR_GAME_EXE;
        config.verifierSeconds = kGameSeconds;
        std::string error;
        server = sr_server::Server::start(config, &error);
        ASSERT_TRUE(server) << error;
        client = std::make_unique<TestClient>(server->port());
    }

    Answer upload(const Session& who, int64_t score, const std::string& replay, const std::string& week = kWeek)
    {
        // Only the replay is encoded here. The score and the week go out as given, which lets a
        // test claim a score its replay does not support.
        return client->post(sr_wire::route::kChallengeScores,
                            {{"week", week}, {"score", score}, {"replay", sr_wire::base64Url(replay)}}, who.token);
    }
    // Waits for the check, then how it went.
    Answer statusOf(const Session& who, const Answer& accepted)
    {
        // The check runs apart from the upload request, so the status could still read "pending"
        // without this wait. Keep it before the GET.
        server->drainChallengeChecks();
        return client->get(sr_wire::route::challengeScore(accepted.body.value("id", "")), who.token);
    }
    nlohmann::json weeklyBoard(const Session& who)
    {
        return client->get(sr_wire::route::leaderboard(sr_wire::board::kWeeklyChallenge) + "?period=weekly", who.token)
            .body;
    }

    // Members are destroyed in reverse order: first the client, then the server, and only then the
    // tick its clock reads and the folder its database lies in. Keep dir and tick declared above
    // server.
    TempDir dir;
    int64_t tick = 0;
    std::unique_ptr<sr_server::Server> server;
    std::unique_ptr<TestClient> client;
};

TEST_F(ChallengeScores, AnHonestScoreIsPendingUntilItsReplayGivesItThenShowsOnTheWeeklyBoard)
{
    const Session player = client->login("challenge.honest.device");
    const Answer sent = upload(player, marksmansRun().score, marksmansRun().replay);
    // 202 rather than 200: the upload is taken but not yet judged.
    ASSERT_EQ(sent.status, 202) << sent.body.dump();
    EXPECT_EQ(sent.body["status"], "pending");
    const Answer checked = statusOf(player, sent);
    EXPECT_EQ(checked.body["status"], "accepted") << checked.body.dump();
    const auto board = weeklyBoard(player);
    // An ASSERT, since the lines below index the first entry.
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["accountId"], player.accountId);
    EXPECT_EQ(board["entries"][0]["score"], marksmansRun().score);
    // Another account cannot read how this upload went.
    const Session other = client->login("challenge.other.device");
    EXPECT_EQ(client->get(sr_wire::route::challengeScore(sent.body.value("id", "")), other.token).status, 404);
}

TEST_F(ChallengeScores, AForgedScoreIsRefusedAndNeverShown)
{
    const Session forger = client->login("challenge.forger.device");
    // The replay is genuine and only the claimed score is wrong, by 100. The upload is still
    // answered 202, because the mismatch shows only once the replay has been run.
    const Answer sent = upload(forger, marksmansRun().score + 100, marksmansRun().replay);
    ASSERT_EQ(sent.status, 202) << sent.body.dump();
    const Answer checked = statusOf(forger, sent);
    EXPECT_EQ(checked.body["status"], "refused");
    EXPECT_EQ(checked.body["reason"], "the replay scores " + std::to_string(marksmansRun().score) + ", not " +
                                          std::to_string(marksmansRun().score + 100));
    EXPECT_TRUE(weeklyBoard(forger)["entries"].empty());
    // Nor does the board take the score as a statistic.
    EXPECT_EQ(client->post(sr_wire::route::kStats, {{"stats", {{{"name", "WeeklyChallenge"}, {"value", 9000}}}}},
                           forger.token).status,
              400);
    EXPECT_TRUE(weeklyBoard(forger)["entries"].empty());
}

// The marksman's replay with its header naming an account, as a logged-in game writes it.
std::string namingPlayer(const std::string& replay, const std::string& accountId)
{
    // The header is the second line, right after the first line break. In "SRREPLAY
    // 1\n{"game":1}\nnothing" the header starts at 11 and its closing line break is at 21.
    const auto headerAt = replay.find('\n') + 1;
    const auto headerEnd = replay.find('\n', headerAt);
    auto header = nlohmann::json::parse(replay.substr(headerAt, headerEnd - headerAt));
    header["player"] = accountId;
    // The tail starts at the header's own line break, so the break is kept and all that follows
    // stays byte for byte as recorded.
    return replay.substr(0, headerAt) + header.dump() + replay.substr(headerEnd);
}

// A replay goes with the account that recorded it: another's is refused
// whatever it scores; one naming no account (offline, or an older game's) is
// anyone's, as the honest upload above shows.
TEST_F(ChallengeScores, AReplayNamingAnotherAccountIsRefusedAndOneNamingTheUploaderIsTaken)
{
    const Session owner = client->login("challenge.owner.device");
    const Session taker = client->login("challenge.taker.device");
    const std::string named = namingPlayer(marksmansRun().replay, owner.accountId);
    // Both cases send the same replay and the same true score, so only the uploader can decide the
    // outcome. The refused one goes first; the single board entry checked at the end must then be
    // the owner's.
    const struct {
        const char* what;
        const Session& who;
        const char* status;
        const char* reason;
    } cases[] = {
        {"another account's", taker, "refused", "the replay was recorded by another account"},
        {"the uploader's own", owner, "accepted", ""},
    };
    for (const auto& c : cases) {
        const Answer sent = upload(c.who, marksmansRun().score, named);
        ASSERT_EQ(sent.status, 202) << c.what << ": " << sent.body.dump();
        const Answer checked = statusOf(c.who, sent);
        EXPECT_EQ(checked.body["status"], c.status) << c.what << ": " << checked.body.dump();
        // An accepted check may carry no reason at all; value() then gives the empty string the
        // table expects.
        EXPECT_EQ(checked.body.value("reason", ""), c.reason) << c.what;
    }
    const auto board = weeklyBoard(owner);
    ASSERT_EQ(board["entries"].size(), 1u) << board.dump();
    EXPECT_EQ(board["entries"][0]["accountId"], owner.accountId);
}

TEST_F(ChallengeScores, AReplayThatIsNoneOrTooLargeOrOfAnotherWeekGetsAClearRefusal)
{
    const Session player = client->login("challenge.garbled.device");
    const auto sendRaw = [&](const nlohmann::json& body) {
        return client->post(sr_wire::route::kChallengeScores, body, player.token);
    };
    // The requests are sent while the table is being built, in the order of its rows; the loop
    // below only compares the answers. Base64 makes 4 characters of 3 bytes: the 5211-byte replay
    // becomes 6948, which still fits an 8 KiB body and so meets the replay's own limit, while 7011
    // bytes become 9348 and the body itself is too large.
    const struct {
        const char* what;
        Answer answer;
        int status;
        const char* code;
    } cases[] = {
        {"not base64url", sendRaw({{"week", kWeek}, {"score", 10}, {"replay", "not base64!"}}), 400, "invalid_replay"},
        {"not a replay", upload(player, 10, "a text file, not a replay"), 400, "invalid_replay"},
        {"no replay", sendRaw({{"week", kWeek}, {"score", 10}}), 400, "invalid_replay"},
        {"a replay over 5 KiB", upload(player, 10, "SRREPLAY 1\n" + std::string(5200, 'x')), 413, "too_large"},
        {"a body over 8 KiB", upload(player, 10, "SRREPLAY 1\n" + std::string(7000, 'x')), 413, "too_large"},
        {"no week", sendRaw({{"score", 10}, {"replay", "U1JSRVBMQVk"}}), 400, "invalid_value"},
        {"a week that is over", upload(player, 10, marksmansRun().replay, "2026-W50"), 400, "invalid_value"},
        {"a negative score", upload(player, -1, marksmansRun().replay), 400, "invalid_value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer.status, c.status) << c.what << ": " << c.answer.body.dump();
        EXPECT_EQ(c.answer.body.value("error", ""), c.code) << c.what;
    }
    // A replay file that does not play is taken, checked and refused.
    const Answer corrupt = upload(player, 10, "SRREPLAY 1\n{\"game\":1}\nnothing");
    ASSERT_EQ(corrupt.status, 202);
    const Answer checked = statusOf(player, corrupt);
    EXPECT_EQ(checked.body["status"], "refused");
    EXPECT_EQ(checked.body["reason"], "the replay does not play to a result (status 2)");
    EXPECT_TRUE(weeklyBoard(player)["entries"].empty());
}

} // namespace
} // namespace sr_test
