/*
 * Supplies the fixtures and HTTP client for tests that run a real server in the test process.
 * FreshStoreTest picks an empty store from the test parameter, then ServerTest adds Redis if asked
 * for, starts the server and connects a client. Requests go through TestClient::send, which turns
 * each reply into a status, headers and parsed JSON. The server reads time through the fixture's
 * clock, so it must not outlive the fixture.
 */
#include "test_server.h"

#include "redis_instance.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace sr_test {

TestClient::TestClient(int port) : http_("127.0.0.1", port)
{
    http_.set_keep_alive(true);
    http_.set_tcp_nodelay(true);
    // After ten seconds without data the request fails, so a stuck server cannot hang the test.
    http_.set_read_timeout(10);
}

Answer TestClient::send(const std::string& method, const std::string& path, const std::string& body,
                        const std::string& token, const httplib::Headers& extra)
{
    httplib::Headers headers = extra;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Any method other than GET or POST is sent as PUT, and a GET drops the body.
    httplib::Result result = method == "GET"    ? http_.Get(path, headers)
                             : method == "POST" ? http_.Post(path, headers, body, "application/json")
                                                : http_.Put(path, headers, body, "application/json");
    Answer answer;
    if (!result) return answer;
    answer.status = result->status;
    answer.headers = result->headers;
    // With exceptions off, a body that is not JSON becomes a discarded value, and the status can
    // still be checked.
    answer.body = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

Answer TestClient::post(const std::string& path, const nlohmann::json& body, const std::string& token)
{
    return send("POST", path, body.dump(), token);
}

Answer TestClient::put(const std::string& path, const nlohmann::json& body, const std::string& token)
{
    return send("PUT", path, body.dump(), token);
}

Answer TestClient::get(const std::string& path, const std::string& token) { return send("GET", path, "", token); }

Session TestClient::login(const std::string& deviceId, const std::string& provider)
{
    Answer a = post("/v1/auth/device", {{"titleId", kTitle},
                                        {"provider", provider},
                                        {"deviceId", deviceId},
                                        {"deviceName", "test rig"},
                                        {"os", "Debian 12"},
                                        {"create", true}});
    EXPECT_EQ(a.status, 200) << a.body.dump();
    // ASSERT macros need a void function, so the failure is recorded above and an empty session is
    // returned here.
    if (a.status != 200) return {};
    return {a.body["accountId"], a.body["sessionToken"], a.body["created"]};
}

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "sr-server-XXXXXX").string();
    // A throw here means the destructor never runs, so it never sees an unset path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string freshStoreUrl(const std::string& store, const TempDir& dir, std::string* whyNot)
{
    // Any name but "sqlite" gets a PostgreSQL database, "postgresql+redis" included. An empty
    // result means none could be had.
    if (store == "sqlite") return "sqlite:" + dir.path() + "/store.db";
    PgCluster* cluster = PgCluster::shared(whyNot);
    return cluster ? cluster->freshDatabase() : "";
}

sr_server::ServerConfig ServerTest::config(const std::string& url)
{
    sr_server::ServerConfig c;
    c.dbUrl = url;
    c.titleId = kTitle;
    c.rateLimits = {0, 0, 0};
    c.threads = 12;
    c.clockMicros = [this] { return clock_.now(); };
    c.redisUrl = redisUrl_;
    return c;
}

void FreshStoreTest::SetUp()
{
    std::string whyNot;
    url_ = freshStoreUrl(GetParam(), dir_, &whyNot);
    if (url_.empty()) {
        if (onCi()) FAIL() << "PostgreSQL is needed on CI: " << whyNot;
        GTEST_SKIP() << whyNot;
    }
}

void ServerTest::SetUp()
{
    FreshStoreTest::SetUp();
    // A skip or failure in the base SetUp only returns from that function, so it must be checked
    // here before url_ is used.
    if (IsSkipped() || HasFatalFailure()) return;
    std::string whyNot;
    if (GetParam() == "postgresql+redis") {
        RedisInstance* redis = RedisInstance::shared(&whyNot);
        if (!redis) {
            if (onCi()) FAIL() << "Redis is needed on CI: " << whyNot;
            GTEST_SKIP() << whyNot;
        }
        // Must be set before config() runs below, which copies it into the server's settings.
        redisUrl_ = redis->freshUrl();
    }
    std::string error;
    server_ = sr_server::Server::start(config(url_), &error);
    ASSERT_TRUE(server_) << error;
    client_ = newClient();
    // Boards are read from Redis only once loaded: wait, so the tests meet Redis.
    if (!redisUrl_.empty()) {
        ASSERT_TRUE(RedisInstance::shared(nullptr)->waitForRanks(10000));
    }
}

void ServerTest::restart(const sr_server::ServerConfig& config)
{
    // Client and old server are released before the new server starts on what may be the same
    // store. Unlike SetUp, this does not wait for the boards to load into Redis.
    client_.reset();
    server_.reset();
    std::string error;
    server_ = sr_server::Server::start(config, &error);
    ASSERT_TRUE(server_) << error;
    client_ = newClient();
}

void ServerTest::TearDown()
{
    client_.reset();
    // GoogleTest calls TearDown even after a skipped or failed SetUp, when there may be no server.
    if (server_) server_->stop();
}

std::string storeName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    // Test names may not hold a '+', so "postgresql+redis" becomes "postgresql_redis". The cast
    // matters because isalnum is undefined for negative values.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

} // namespace sr_test
