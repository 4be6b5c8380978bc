// A real server on a free loopback port over a fresh store, and a small client.
#pragma once

#include "pg_cluster.h"
#include "sr_server/server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <string>

namespace sr_test {

inline const std::string kTitle = "5A3F";

struct Answer {
    int status = 0; // 0 when the connection failed
    nlohmann::json body;
    httplib::Headers headers;
};

struct Session {
    std::string accountId;
    std::string token;
    bool created = false;
};

class TestClient {
public:
    explicit TestClient(int port);
    Answer send(const std::string& method, const std::string& path, const std::string& body = "",
                const std::string& token = "", const httplib::Headers& extra = {});
    Answer post(const std::string& path, const nlohmann::json& body, const std::string& token = "");
    Answer put(const std::string& path, const nlohmann::json& body, const std::string& token);
    Answer get(const std::string& path, const std::string& token);
    Session login(const std::string& deviceId, const std::string& provider = "custom");

private:
    httplib::Client http_;
};

// A temporary directory removed with its owner.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A fresh database URL of the named store ("sqlite", "postgresql" or "postgresql+redis"); ends the
// test (skip, or fail on CI) when PostgreSQL cannot be had.
std::string freshStoreUrl(const std::string& store, const TempDir& dir, std::string* whyNot);

// Test clock: every reading is 1 µs after the last, so events keep their order;
// jump() moves it on.
class SteppingClock {
public:
    int64_t now() { return micros_.fetch_add(1) + 1; }
    void jump(int64_t seconds) { micros_ += seconds * 1000000; }

private:
    std::atomic<int64_t> micros_{1'800'000'000'000'000};
};

// A test over the store its parameter names: url_ is a fresh database of it.
class FreshStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;

    TempDir dir_;
    std::string url_;
};

// Each test gets a new server over a new database of its store.
class ServerTest : public FreshStoreTest {
protected:
    void SetUp() override;
    void TearDown() override;
    sr_server::ServerConfig config(const std::string& url);
    // A new server with these settings over the same store.
    void restart(const sr_server::ServerConfig& config);
    TestClient& client() { return *client_; }
    // A second client with a connection of its own.
    std::unique_ptr<TestClient> newClient() { return std::make_unique<TestClient>(server_->port()); }

    std::string redisUrl_; // "postgresql+redis" only
    SteppingClock clock_;
    std::unique_ptr<sr_server::Server> server_;
    std::unique_ptr<TestClient> client_;
};

std::string storeName(const ::testing::TestParamInfo<std::string>& info);

} // namespace sr_test
