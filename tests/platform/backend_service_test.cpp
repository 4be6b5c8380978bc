// The backend SDK stand-in: replies on the main thread between frames, a slow
// server never holding up the frame, refusals before login, and replies
// checked before any handler sees them.
#include <atomic>
#include <chrono>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine_fixture.h"
#include "platform/backend/backend_service.h"

namespace sr::test {
namespace {

const char* kLoginReply = R"({"accountId":"a1","created":true,"sessionToken":"tok","expiresAt":1})";

class BackendServiceTest : public EngineTest {
protected:
    BackendService& service = engine->service<BackendService>();
    std::vector<HttpCall> calls;
    std::vector<HttpReply> answers; // handed out in order; the last one repeats

    void useAnswers() {
        calls.clear();
        service.connect(BackendSettings{}, [this](const HttpCall& call) {
            calls.push_back(call);
            const auto i = std::min(calls.size(), answers.size()) - 1;
            return answers[i];
        });
    }
    // Every call answered and its handler run.
    void settle() {
        ASSERT_TRUE(service.waitAnswered(5.0));
        frames(1);
    }
    void login() {
        service.loginWithDevice({"custom", "0123456789abcdef", "box", "linux"}, {}, {});
        settle();
        ASSERT_TRUE(service.isLoggedIn());
    }
};

TEST_F(BackendServiceTest, ASlowServerNeverHoldsUpTheFrame) {
    httplib::Server server;
    server.Post("/v1/auth/device", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        res.set_content(kLoginReply, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    BackendSettings settings;
    settings.url = "http://127.0.0.1:" + std::to_string(port);
    service.connect(settings);
    bool done = false;
    std::thread::id handlerThread;
    service.loginWithDevice({"custom", "0123456789abcdef", "box", "linux"}, [&](const LoginReply& r) {
        done = r.accountId == "a1" && r.created;
        handlerThread = std::this_thread::get_id();
    }, {});
    frames(120);
    EXPECT_EQ(engine->clock().frameCount(), 120);
    EXPECT_FALSE(done) << "the reply came before the server could have sent it";
    EXPECT_EQ(service.outstanding(), 1);

    settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
    EXPECT_EQ(service.outstanding(), 0);
    service.connectOffline(); // closes the kept-alive connection
    server.stop();
    serving.join();
}

TEST_F(BackendServiceTest, CallsBeforeLoginAreRefusedAtOnce) {
    answers = {{200, "{}"}};
    useAnswers();
    int handlers = 0;
    auto count = [&](const auto&) { ++handlers; };
    const BackendRefusal refusals[] = {
        service.updateDisplayName("Ann", count, count),
        service.getUserData(count, count),
        service.updateUserData({"GameData", "{}", 0, "r1"}, count, count),
        service.updateStatistics({{"TotalScore", 5}}, count, count),
        service.getLeaderboard("TotalScore", 0, 100, count, count),
    };
    for (const auto& refusal : refusals) {
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, kNotLoggedInMessage);
    }
    settle();
    EXPECT_EQ(handlers, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BackendServiceTest, RequestsCarryTheSessionAndTheWireForm) {
    answers = {{200, kLoginReply}, {200, R"({"key":"GameData","version":4})"}};
    useAnswers();
    login();
    int version = 0;
    EXPECT_FALSE(service.updateUserData({"GameData", "{\"LevelCompleted\":3}", 3, "r1"},
                                        [&](const WriteReply& r) { version = r.version; }, {}));
    settle();
    EXPECT_EQ(version, 4);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].bearer, "");
    EXPECT_EQ(nlohmann::json::parse(calls[0].body)["provider"], "custom");
    EXPECT_EQ(calls[1].method, "PUT");
    EXPECT_EQ(calls[1].path, "/v1/user-data/GameData");
    EXPECT_EQ(calls[1].bearer, "tok");
    const auto body = nlohmann::json::parse(calls[1].body);
    EXPECT_EQ(body["expectedVersion"], 3);
    EXPECT_EQ(body["requestId"], "r1");
    EXPECT_EQ(body["value"], "{\"LevelCompleted\":3}");
}

TEST_F(BackendServiceTest, RepliesThatDoNotFitFailAsBadReplies) {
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
        std::string code;
        service.getLeaderboard("TotalScore", 0, 100, [&](const LeaderboardReply&) { code = "ok"; },
                               [&](const BackendError& e) { code = e.code; });
        settle();
        EXPECT_EQ(code, "bad_reply") << body;
    }
}

TEST_F(BackendServiceTest, ErrorsCarryCodeConflictAndRetryAdvice) {
    answers = {{200, kLoginReply},
               {409, R"({"error":"version_conflict","message":"stale","current":{"value":"{}","version":7}})"},
               {429, R"({"error":"rate_limited","message":"slow down"})", {}, 30.0},
               {401, R"({"error":"unauthorized","message":"expired"})"}};
    useAnswers();
    login();
    std::vector<BackendError> errors;
    auto keep = [&](const BackendError& e) { errors.push_back(e); };
    service.updateUserData({"GameData", "{}", 0, "r1"}, {}, keep);
    service.updateStatistics({{"TotalScore", 1}}, {}, keep);
    service.getUserData({}, keep);
    settle();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].code, "version_conflict");
    ASSERT_TRUE(errors[0].current.has_value());
    EXPECT_EQ(errors[0].current->version, 7);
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
    failure = {};
    service.loginWithDevice({"custom", "0123456789abcdef"}, {}, [&](const BackendError& e) { failure = e; });
    settle();
    EXPECT_EQ(failure.code, "connection_failed");
}

} // namespace
} // namespace sr::test
