// The backend SDK stand-in: replies on the main thread between frames, a slow
// server never holding up the frame, every call ended by its deadline,
// stopping that never waits on the network, refusals before login, and
// replies checked before any handler sees them.
#include <chrono>
#include <cstdlib>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "loopback_listener.h"
#include "platform/backend/backend_service.h"
#include "platform/replay/replay.h"
#include "sr_wire/base64url.h"

namespace sr::test {
namespace {

// Several tests answer a login with this. Handlers are checked against the account id "a1", and
// calls made after login must carry "tok" as their bearer.
const char* kLoginReply = R"({"accountId":"a1","created":true,"sessionToken":"tok","expiresAt":1})";

// Tests reach the service in one of two ways: over real HTTP to a LoopbackListener, or through
// useAnswers, which puts a function in place of the network. The service member is a reference
// into the engine, so nothing may touch it once a test has reset the engine.
class BackendServiceTest : public EngineTest {
protected:
    BackendService& service = engine->service<BackendService>();
    std::vector<HttpCall> calls;
    std::vector<HttpReply> answers; // handed out in order; the last one repeats

    // Records each call and answers it from the list without a server. Emptying calls also
    // restarts the list at its first answer, which the tests that loop over cases rely on. The
    // list is read when a call arrives, so it has to be filled before the first call, not before
    // connecting.
    void useAnswers() {
        calls.clear();
        service.connect(BackendSettings{}, [this](const HttpCall& call) {
            calls.push_back(call);
            // The call was pushed just above, so the size is at least 1. With two answers, calls
            // 1, 2 and 3 take indices 0, 1 and 1. The list must not be empty, or the subtraction
            // wraps around.
            const auto i = std::min(calls.size(), answers.size()) - 1;
            return answers[i];
        });
    }
    // Every call answered and its handler run.
    void settle() {
        // Waiting only brings the answers in; the handlers run in the frame that follows.
        // ASSERT_TRUE needs a function returning void, and when it fails it leaves this helper,
        // not the test that called it.
        ASSERT_TRUE(service.waitAnswered(5.0));
        frames(1);
    }
    // Needs a connected service and uses up the first answer, so tests that go through here put
    // kLoginReply first and find the login in calls[0].
    void login() {
        service.loginWithDevice({"custom", "0123456789abcdef", "box", "linux"}, {}, {});
        settle();
        ASSERT_TRUE(service.isLoggedIn());
    }
};

TEST_F(BackendServiceTest, ASlowServerNeverHoldsUpTheFrame) {
    // The reply is held back for 2 s of real time. The 120 frames below have to finish sooner than
    // that for the checks on an unanswered call to mean anything.
    LoopbackListener server(LoopbackListener::answering(LoopbackListener::reply(kLoginReply), 2.0));
    BackendSettings settings;
    settings.url = server.url();
    service.connect(settings);
    bool done = false;
    // A default id stands for no thread, so the later comparison with this thread fails both when
    // the handler ran elsewhere and when it never ran.
    std::thread::id handlerThread;
    service.loginWithDevice({"custom", "0123456789abcdef", "box", "linux"}, [&](const LoginReply& r) {
        done = r.accountId == "a1" && r.created;
        handlerThread = std::this_thread::get_id();
    }, {});
    frames(120);
    EXPECT_EQ(engine->clock().frameCount(), 120);
    EXPECT_FALSE(done) << "the reply came before the server could have sent it";
    // A call counts as outstanding until it has been answered and handled: 1 here, 0 after settle.
    EXPECT_EQ(service.outstanding(), 1);

    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(service.outstanding(), 0);
}

TEST_F(BackendServiceTest, CallsOnOneServerShareOneConnection) {
    LoopbackListener server(LoopbackListener::answering(LoopbackListener::reply(kLoginReply)));
    BackendSettings settings;
    settings.url = server.url();
    service.connect(settings);
    int answered = 0;
    // The three logins are issued with no settling between them, and one settle then covers them
    // all. Three replies over one accepted connection show that the connection is kept after a
    // reply.
    for (int i = 0; i < 3; ++i) service.loginWithDevice({"custom", "0123456789abcdef"}, [&](const LoginReply&) { ++answered; }, {});
    settle();
    EXPECT_EQ(answered, 3);
    EXPECT_EQ(server.connections(), 1);
}

// The in-process server is on loopback: an http_proxy meant for the web must not carry its calls.
TEST_F(BackendServiceTest, AProxyOfTheEnvironmentIsNotUsed) {
    LoopbackListener server(LoopbackListener::answering(LoopbackListener::reply(kLoginReply)));
    ::setenv("http_proxy", "http://127.0.0.1:9", 1);
    BackendSettings settings;
    settings.url = server.url();
    // Connecting and calling both happen while http_proxy is set, so it would take effect whether
    // it is read at setup or for each request. A proxied login would go to port 9 and not reach
    // the listener.
    service.connect(settings);
    bool done = false;
    service.loginWithDevice({"custom", "0123456789abcdef"}, [&](const LoginReply&) { done = true; }, {});
    // A failed wait returns from settle only, so the variable is still cleared for the tests that
    // follow in this process.
    settle();
    ::unsetenv("http_proxy");
    EXPECT_TRUE(done);
}

// However the server stalls, a call ends by its one deadline with the reason,
// so a headless frame that waits for it waits that long at most.
TEST_F(BackendServiceTest, EveryCallEndsByItsDeadlineAndSaysWhy) {
    // The server text only labels a failed check; failure is the exact message the error handler
    // must receive.
    struct Case {
        const char* server;
        LoopbackListener::Serve serve;
        std::string failure;
    };
    // One byte past the limit, the smallest body that is refused for its size. Its case expects
    // the size message, not the timeout, under the same 0.5 s deadline.
    const std::string huge(kLargestReplyBytes + 1, ' ');
    const Case cases[] = {
        {"never answers", LoopbackListener::silent(), "timed out after 0.5 s"},
        {"sends a header line every 0.1 s", LoopbackListener::dribblingHeaders(0.1), "timed out after 0.5 s"},
        {"sends more than the client reads", LoopbackListener::answering(LoopbackListener::reply(huge)),
         "the reply is larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        LoopbackListener server(c.serve);
        BackendSettings settings;
        settings.url = server.url();
        settings.connectTimeoutSeconds = 0.5;
        // A limit on silence between reads would not do: a header line every 0.1 s would restart
        // it each time and the call would go on. Only a limit on the whole call ends the second
        // case after 0.5 s.
        settings.requestTimeoutSeconds = 0.5;
        service.connect(settings);
        BackendError failure;
        service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
        // The wait is written out here, not left to settle, so that a failure names the server and
        // ends the test. Its 30 s are only an upper bound; the deadline itself is checked through
        // the message.
        ASSERT_TRUE(service.waitAnswered(30.0)) << c.server;
        frames(1);
        // All three cases share one code and are retryable, the oversized reply included. Only the
        // message tells them apart.
        EXPECT_EQ(failure.code, "connection_failed") << c.server;
        EXPECT_EQ(failure.message, c.failure) << c.server;
        EXPECT_TRUE(failure.retryable()) << c.server;
    }
}

TEST_F(BackendServiceTest, ARetryAfterHeaderReachesTheError) {
    // The header crosses a real HTTP exchange here, so the client's own reading of Retry-After is
    // covered. ErrorsCarryCodeConflictAndRetryAdvice hands the 30 seconds over already parsed.
    LoopbackListener server(LoopbackListener::answering(LoopbackListener::reply(
        R"({"error":"rate_limited","message":"slow down"})", "429 Too Many Requests", "Retry-After: 30\r\n")));
    BackendSettings settings;
    settings.url = server.url();
    service.connect(settings);
    BackendError failure;
    service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
    settle();
    EXPECT_EQ(failure.code, "rate_limited");
    EXPECT_DOUBLE_EQ(failure.retryAfterSeconds, 30.0);
}

// A call stuck on a server that keeps sending is given up, not waited for:
// quitting (the engine going away) and connecting elsewhere both return at
// once, long before the call's own deadline.
TEST_F(BackendServiceTest, StoppingNeverWaitsOnTheNetwork) {
    // Quitting has to be the last pass: it destroys the engine, and service refers into it.
    for (const bool quitting : {false, true}) {
        LoopbackListener server(LoopbackListener::dribblingHeaders(0.1));
        BackendSettings settings;
        settings.url = server.url();
        // With a deadline of 600 s, a stop that returns within the 5 s allowed below cannot be
        // owed to the call timing out.
        settings.requestTimeoutSeconds = 600;
        service.connect(settings);
        BackendError failure;
        // The loop that follows holds until the listener has a connection. Stopping earlier could
        // catch a call that has not reached the network, which would prove nothing about a stuck
        // one.
        service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
        while (server.connections() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few header lines in

        const auto start = std::chrono::steady_clock::now();
        if (quitting) engine.reset();
        else service.connectOffline();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(took, 5.0) << (quitting ? "quitting" : "reconnecting") << " waited for the server";
        if (quitting) break;
        // No waitAnswered is needed: connecting elsewhere has already answered the call it gave
        // up, so one frame is enough for the error handler to have run.
        frames(1);
        EXPECT_EQ(failure.code, "connection_failed") << "the call given up still has its answer";
        EXPECT_EQ(service.outstanding(), 0);
    }
}

TEST_F(BackendServiceTest, CallsBeforeLoginAreRefusedAtOnce) {
    // A call that slipped through would be answered and recorded, so it would show up in the
    // checks at the end.
    answers = {{200, "{}"}};
    useAnswers();
    int handlers = 0;
    // The generic parameter lets one counter serve as reply handler and error handler for every
    // call below, whatever type each passes.
    auto count = [&](const auto&) { ++handlers; };
    // A refusal comes back as the return value of the call itself. Neither handler hears of it,
    // and nothing reaches the transport.
    const BackendRefusal refusals[] = {
        service.updateDisplayName("Ann", count, count),
        service.getUserData(count, count),
        service.updateUserData({"GameData", "{}", 0, "r1"}, count, count),
        service.updateStatistics({{"TotalScore", 5}}, count, count),
        service.getLeaderboard({"TotalScore"}, count, count),
    };
    for (const auto& refusal : refusals) {
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, kNotLoggedInMessage);
    }
    // Gives a handler queued by mistake its frame to run in; without it the zero count below could
    // pass too early.
    settle();
    EXPECT_EQ(handlers, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BackendServiceTest, RequestsCarryTheSessionAndTheWireForm) {
    answers = {{200, kLoginReply}, {200, R"({"key":"GameData","version":4})"}};
    useAnswers();
    login();
    int version = 0;
    // The result is an optional refusal, so false means that the call was accepted.
    EXPECT_FALSE(service.updateUserData({"GameData", "{\"LevelCompleted\":3}", 3, "r1"},
                                        [&](const WriteReply& r) { version = r.version; }, {}));
    settle();
    EXPECT_EQ(version, 4);
    ASSERT_EQ(calls.size(), 2u);
    // The login goes out with an empty bearer; the token in its reply is what the next call
    // carries.
    EXPECT_EQ(calls[0].bearer, "");
    EXPECT_EQ(nlohmann::json::parse(calls[0].body)["provider"], "custom");
    EXPECT_EQ(calls[1].method, "PUT");
    EXPECT_EQ(calls[1].path, "/v1/user-data/GameData");
    EXPECT_EQ(calls[1].bearer, "tok");
    const auto body = nlohmann::json::parse(calls[1].body);
    EXPECT_EQ(body["expectedVersion"], 3);
    EXPECT_EQ(body["requestId"], "r1");
    // The value travels as a string that holds JSON text, not as a nested object, so it is
    // compared as text.
    EXPECT_EQ(body["value"], "{\"LevelCompleted\":3}");
}

TEST_F(BackendServiceTest, BoardReadsAskForTheirPageAndPeriod) {
    // The first flag picks the around-me path, the second adds the weekly period, and the numbers
    // are the start and the page size, 0 and 100 when left out. Around-me sends only the size, as
    // count: {true, false, 0, 11} gives count=11 and no start.
    const struct {
        BoardRead read;
        const char* path;
    } cases[] = {
        {{"TotalScore"}, "/v1/leaderboards/TotalScore?start=0&max=100"},
        {{"TotalScore", false, true}, "/v1/leaderboards/TotalScore?start=0&max=100&period=weekly"},
        {{"TotalScore", true, false, 0, 11}, "/v1/leaderboards/TotalScore/around-me?count=11"},
        {{"TotalScore", true, true, 0, 11}, "/v1/leaderboards/TotalScore/around-me?count=11&period=weekly"},
    };
    for (const auto& c : cases) {
        answers = {{200, kLoginReply}, {200, R"({"entries":[],"total":0})"}};
        // Starting over for each case keeps the login at calls[0] and the board read at calls[1].
        useAnswers();
        login();
        EXPECT_FALSE(service.getLeaderboard(c.read, {}, {}));
        settle();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].path, c.path);
        EXPECT_EQ(calls[1].bearer, "tok");
    }
}

TEST_F(BackendServiceTest, RepliesThatDoNotFitFailAsBadReplies) {
    // Each body arrives with status 200, so only the check of its content can fail it. Scores are
    // refused below 0, with a fraction, and at 2147483648, one more than a signed 32-bit integer
    // holds. An empty accountId and members of the wrong type are refused too.
    const char* badLeaderboards[] = {
        "not json",
        R"([])",
        R"({"entries":{}})",
        R"({"entries":[{"position":0,"accountId":"a","score":-1}]})",
        R"({"entries":[{"position":0,"accountId":"a","score":2147483648}]})",
        R"({"entries":[{"position":"0","accountId":"a","score":1}]})",
        R"({"entries":[{"position":0,"accountId":"","score":1}]})",
        R"({"entries":[{"position":0,"accountId":"a","score":1,"displayName":7}]})",
        R"({"entries":[{"position":0,"accountId":"a","score":1.5}]})",
    };
    for (const char* body : badLeaderboards) {
        answers = {{200, kLoginReply}, {200, body}};
        useAnswers();
        login();
        // Three outcomes stay apart: empty when no handler ran, "ok" when the body was accepted,
        // otherwise the code of the error.
        std::string code;
        service.getLeaderboard({"TotalScore"}, [&](const LeaderboardReply&) { code = "ok"; },
                               [&](const BackendError& e) { code = e.code; });
        settle();
        EXPECT_EQ(code, "bad_reply") << body;
    }
}

TEST_F(BackendServiceTest, ErrorsCarryCodeConflictAndRetryAdvice) {
    // Answers go out in call order: the login, then 409 for the user data write, 429 for the
    // statistics and 401 for the read. The errors are checked by index in that same order.
    answers = {{200, kLoginReply},
               {409, R"({"error":"version_conflict","message":"stale","current":{"value":"{}","version":7}})"},
               {429, R"({"error":"rate_limited","message":"slow down"})", {}, 30.0},
               {401, R"({"error":"unauthorized","message":"expired"})"}};
    useAnswers();
    login();
    std::vector<BackendError> errors;
    auto keep = [&](const BackendError& e) { errors.push_back(e); };
    // All three calls are made before the frame that handles the 401. That reply ends the session,
    // and a call made after it would be refused instead of sent.
    service.updateUserData({"GameData", "{}", 0, "r1"}, {}, keep);
    service.updateStatistics({{"TotalScore", 1}}, {}, keep);
    service.getUserData({}, keep);
    settle();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].code, "version_conflict");
    ASSERT_TRUE(errors[0].current.has_value());
    EXPECT_EQ(errors[0].current->version, 7);
    // Repeating the write with expected version 0 would meet version 7 again, so the caller is
    // given the server's copy in current instead of advice to retry.
    EXPECT_FALSE(errors[0].retryable());
    EXPECT_EQ(errors[1].code, "rate_limited");
    EXPECT_TRUE(errors[1].retryable());
    EXPECT_DOUBLE_EQ(errors[1].retryAfterSeconds, 30.0);
    EXPECT_EQ(errors[2].code, "unauthorized");
    EXPECT_FALSE(service.isLoggedIn()) << "an expired session is dropped";
}

TEST_F(BackendServiceTest, UnreachableAndOfflineFailures) {
    BackendSettings settings;
    settings.url = "http://127.0.0.1:1"; // nothing listens on port 1
    service.connect(settings);
    BackendError failure;
    service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
    settle();
    EXPECT_EQ(failure.code, "connection_failed");
    EXPECT_TRUE(failure.retryable());

    service.connectOffline();
    EXPECT_FALSE(service.online());
    // Clears the first failure. Both halves expect the same code, so a handler that never ran
    // offline would otherwise go unnoticed.
    failure = {};
    // Offline, a login is not refused on the spot; it is taken and fails through the error
    // handler, as with an unreachable server.
    service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
    settle();
    EXPECT_EQ(failure.code, "connection_failed");
}

// The score travels with its replay, base64url, and no replay notes the
// upload's reply: it is sent after the replay was written, and a playback sends none.
// Its reply comes after the level's replay is written, but a later level's
// replay of the same session holds it, as every reply the game saw.
TEST_F(BackendServiceTest, AChallengeScoreTravelsWithItsReplayAndItsReplyIsNotedForTheSessionsLaterReplays) {
    answers = {{200, kLoginReply}, {202, R"({"id":"u1","status":"pending"})"}};
    useAnswers();
    engine->service<ReplayRecorder>().enable();
    login();
    // Counted after the login, so that whatever the recorder noted for it is left out and the
    // upload must add exactly one.
    const auto notedBefore = engine->service<ReplayRecorder>().replies().size();
    ChallengeUploadReply reply;
    // The length is given because the text holds a zero byte: 11 characters up to the newline,
    // then \0 and \xff make 13. Without it the string would end at 11 and the round trip would not
    // cover those two bytes.
    const std::string replay("SRREPLAY 1\n\0\xff", 13);
    EXPECT_FALSE(service.submitChallengeScore({"2027-W01", 330, replay}, [&](const ChallengeUploadReply& r) { reply = r; }, {}));
    settle();
    EXPECT_EQ(reply.id, "u1");
    EXPECT_EQ(reply.status, "pending");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].method, "POST");
    EXPECT_EQ(calls[1].path, "/v1/challenge-scores");
    const auto body = nlohmann::json::parse(calls[1].body);
    EXPECT_EQ(body["week"], "2027-W01");
    EXPECT_EQ(body["score"], 330);
    EXPECT_EQ(sr_wire::fromBase64Url(body["replay"].get<std::string>()), replay);
    EXPECT_EQ(engine->service<ReplayRecorder>().replies().size(), notedBefore + 1);

    // One the server would refuse for its size is not sent.
    const auto refused = service.submitChallengeScore({"2027-W01", 330, std::string(6000, 'x')}, {}, {});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, "invalid_argument");
    // Had the large replay been sent, the last answer would have repeated for it and calls would
    // hold 3 entries: the login and two uploads.
    settle();
    EXPECT_EQ(calls.size(), 2u);
}

} // namespace
} // namespace sr::test
