// The game against the real server code: progress played on one install
// comes back on a fresh one with the same device, and what was played
// offline reaches a server that starts later.
#include <filesystem>

#include <gtest/gtest.h>

#include "frontend/autoplay/autoplay_run.h"
#include "frontend/local_server/local_server.h"
#include "menus/main_menu_handler.h"
#include "platform/app/device_identity.h"
#include "platform/backend/backend_idle.h"
#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"
#include "scenes/game.h"
#include "services/backend/backend_seam.h"
#include "sr_server/server.h"
#include "state/game_data.h"
#include "state/pref_keys.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class BackendEndToEnd : public ::testing::Test {
protected:
    fs::path home = fs::temp_directory_path() / ("sr-e2e-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<CaptureSink> capture;
    std::string store = (home / "server.sqlite").string();

    void SetUp() override {
        fs::remove_all(home);
        fs::create_directories(home);
    }
    void TearDown() override { fs::remove_all(home); }

    // One install of the game: its own preference folder, on the device given.
    std::unique_ptr<Engine> install(const std::string& name, const std::string& device = "e2e-device-0000001") {
        capture = std::make_shared<CaptureSink>();
        EngineOptions options;
        options.prefsPath = (home / name / "prefs.json").string();
        options.sinks = {capture};
        auto engine = std::make_unique<Engine>(options);
        engine->service<Device>().useId(device);
        installGame(*engine);
        return engine;
    }
    void bootToMenu(Engine& engine) {
        engine.loadScene(0);
        for (int i = 0; i < 600 && engine.activeSceneName() != "MainMenu"; ++i) engine.step();
        ASSERT_TRUE(runUntilBackendIdle(engine, 10.0));
    }
    static int levelCompleted(Engine& engine) { return engine.asset<GameData>().LevelCompleted; }
};

TEST_F(BackendEndToEnd, ProgressComesBackOnAFreshInstallOfTheSameDevice) {
    sr_server::ServerConfig config;
    config.dbUrl = "sqlite:" + store;
    config.titleId = BackendSettings{}.titleId;
    std::string error;
    auto server = sr_server::Server::start(config, &error);
    ASSERT_TRUE(server) << error;
    BackendSettings settings;
    settings.url = server->url();
    {
        auto game = install("first");
        game->service<BackendService>().connect(settings);
        ASSERT_EQ(runAutoplay(*game, {.level = 3}), 0);
        ASSERT_TRUE(runUntilBackendIdle(*game, 10.0));
        EXPECT_EQ(levelCompleted(*game), 4);
        EXPECT_TRUE(capture->hasLine("User Created First Time"));
    }
    auto game = install("reinstalled");
    game->service<BackendService>().connect(settings);
    bootToMenu(*game);
    EXPECT_TRUE(capture->hasLine("User was Already Created"));
    EXPECT_EQ(levelCompleted(*game), 4);
    EXPECT_NE(game->prefs().getString(prefkeys::GameData).find("\"LevelCompleted\":4"), std::string::npos);
}

// Each desktop is its own player: no id shared by every desktop.
TEST_F(BackendEndToEnd, TwoDesktopsAreTwoPlayers) {
    std::vector<std::string> accounts;
    for (const char* device : {"desktop-one-000001", "desktop-two-000002", "desktop-one-000001"}) {
        auto game = install(device, device);
        ASSERT_TRUE(game->service<LocalServer>().start(store));
        bootToMenu(*game);
        accounts.push_back(capture->hasLine("User Created First Time") ? "created" : "existing");
    }
    EXPECT_EQ(accounts, (std::vector<std::string>{"created", "created", "existing"}));
}

TEST_F(BackendEndToEnd, WhatWasPlayedOfflineReachesAServerStartedLater) {
    {
        auto game = install("offline");
        auto& local = game->service<LocalServer>();
        ASSERT_TRUE(local.start(store));
        local.stop(); // the game now talks to an address where nobody listens
        ASSERT_EQ(runAutoplay(*game, {.level = 3}), 0);
        ASSERT_TRUE(runUntilBackendIdle(*game, 10.0));
        EXPECT_TRUE(capture->hasLine("Custom Login Error connection_failed"));
        EXPECT_TRUE(fs::exists(home / "offline" / "backend-outbox.json"));

        ASSERT_TRUE(local.start(store));
        for (int round = 0; round < 40 && !capture->hasLine("User Created First Time"); ++round) {
            for (int frame = 0; frame < 600; ++frame) game->step(); // ten seconds: the retry's wait
            ASSERT_TRUE(runUntilBackendIdle(*game, 10.0));
        }
        EXPECT_TRUE(capture->hasLine("User Created First Time"));
        EXPECT_TRUE(capture->hasLine("Data Send to Backend Server Sucessfully"));
    }
    auto game = install("elsewhere");
    ASSERT_TRUE(game->service<LocalServer>().start(store));
    bootToMenu(*game);
    EXPECT_EQ(levelCompleted(*game), 4);
}

// A 10,000-character name once made every cloud save "too_large" and was
// dropped from the record at the next start. The server's display-name rule
// now decides only what the server gets: the name stays on this device.
TEST_F(BackendEndToEnd, ANameTheServerRefusesStaysHereAndTheProgressStillReachesTheCloud) {
    const std::string name(10000, 'n');
    {
        auto game = install("first");
        ASSERT_TRUE(game->service<LocalServer>().start(store));
        bootToMenu(*game);
        game->asset<GameData>().LevelCompleted = 5;
        MainMenuHandler::Instance->UpdatePlayerName(name);
        MainMenuHandler::Instance->UpdatePlayerName(name);
        sendGameDataToBackend();
        ASSERT_TRUE(runUntilBackendIdle(*game, 10.0));
        std::size_t refusals = 0;
        for (const auto& entry : capture->entries())
            refusals += entry.message.rfind("Update Player Name Error", 0) == 0;
        EXPECT_EQ(refusals, 1u) << "said once";
        EXPECT_FALSE(capture->hasLineContaining("too_large"));
        EXPECT_FALSE(capture->hasLineContaining("stays on this device only"));
        EXPECT_EQ(capture->count("Data Send to Backend Server Sucessfully"), 2u); // the login's save, then this one
    }
    {
        auto game = install("first"); // the same install, started again
        ASSERT_TRUE(game->service<LocalServer>().start(store));
        bootToMenu(*game);
        const auto& kept = game->asset<GameData>().PlayerName;
        EXPECT_TRUE(kept == name) << "a name of " << kept.size() << " bytes";
        EXPECT_FALSE(capture->hasLineContaining("GameData copy"));
    }
    auto game = install("elsewhere"); // a fresh install of the same device: the cloud's copy
    ASSERT_TRUE(game->service<LocalServer>().start(store));
    bootToMenu(*game);
    EXPECT_EQ(levelCompleted(*game), 5);
    EXPECT_EQ(game->asset<GameData>().PlayerName, "");
}

} // namespace
} // namespace sr
