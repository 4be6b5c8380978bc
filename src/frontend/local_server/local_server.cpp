#include "frontend/local_server/local_server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"
#include "sr_server/seed_players.h"
#include "sr_server/server.h"
#include "sr_wire/child_run.h"

namespace sr {

namespace fs = std::filesystem;

namespace {

// The in-process server answers in milliseconds: a call it has not answered
// in a few seconds never will be, and a headless frame waits no longer.
constexpr double kLocalConnectSeconds = 1.0;
constexpr double kLocalCallSeconds = 3.0;

} // namespace

std::string storeBeside(const std::string& prefsPath, const std::string& name) {
    const fs::path folder = prefsPath.empty() ? fs::temp_directory_path() : fs::path(prefsPath).parent_path();
    return (folder / name).string();
}

LocalServer::LocalServer(Engine& engine) : engine_(engine), service_(engine.service<BackendService>()) {}

LocalServer::~LocalServer() { stop(); }

bool LocalServer::start(const std::string& storePath) {
    stop();
    sr_server::ServerConfig config;
    config.dbUrl = "sqlite:" + storePath;
    config.titleId = service_.settings().titleId;
    // One player on this machine: no one to limit.
    config.rateLimits.loginPerMinute = 0;
    config.rateLimits.accountPerMinute = 0;
    config.threads = 4;
    config.ioThreads = 1; // one player's calls: a thread per core would only cost memory
    config.verifierProgram = sr_wire::gameProgramPath(); // weekly challenge scores are checked by this game
    std::error_code ec;
    if (fs::path(storePath).has_parent_path()) fs::create_directories(fs::path(storePath).parent_path(), ec);
    std::string error;
    server_ = sr_server::Server::start(config, &error);
    if (!server_) {
        engine_.log().error("The in-process backend server did not start (" + error + "); playing offline");
        return false;
    }
    ++started_;
    auto settings = service_.settings();
    settings.url = server_->url();
    settings.connectTimeoutSeconds = std::min(settings.connectTimeoutSeconds, kLocalConnectSeconds);
    settings.requestTimeoutSeconds = std::min(settings.requestTimeoutSeconds, kLocalCallSeconds);
    service_.connect(settings);
    return true;
}

void LocalServer::stop() {
    if (!server_) return;
    // A fresh connection to the same address first: the server need not wait
    // for the game's kept-alive one to go idle.
    if (service_.online()) service_.connect(service_.settings());
    server_->stop();
    server_.reset();
}

std::string LocalServer::freshStorePath() {
    const auto path = storeBeside(engine_.prefs().path(), "scenario-server-" + std::to_string(started_ + 1) + ".sqlite");
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix, ec);
    return path;
}

void LocalServer::addRivals(const std::string& storePath, int count) {
    // The server files a week's records by the wall clock, so the seeding does too.
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    sr_server::seedSqlitePlayers(
        storePath, count,
        [](int i) {
            const int rival = i + 1;
            return sr_server::SeededPlayer{"Rival " + std::to_string(rival), 10LL * rival, rival % 3 == 0};
        },
        now);
}

} // namespace sr
