#pragma once
// A backend client on a boot-like scene, talking to a FakeBackend, with its
// preference file (and so its outbox) in a folder of the test's own.
#include <filesystem>

#include "engine_fixture.h"
#include "fake_backend.h"
#include "platform/backend/backend_idle.h"
#include "services/backend/backend_manager.h"
#include "state/do_not_destroy_on_load_per_name.h"
#include "state/game_data.h"
#include "state/iap_data.h"
#include "state/pref_keys.h"

namespace sr::test {

class BackendTest : public EngineTest {
protected:
    std::filesystem::path home = scratchPath("backend");
    FakeBackend server;
    BackendSettings settings;

    void SetUp() override {
        std::filesystem::remove_all(home);
        restart();
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(home);
    }
    std::string prefsPath() const { return (home / "prefs.json").string(); }

    // A fresh engine on the same preference file: the game started again.
    void restart() {
        engine.reset();
        capture->clear();
        engine = makeEngine(prefsPath());
        if (std::getenv("SR_TEST_LOG")) engine->log().addSink(std::make_shared<StreamSink>(stdout));
        auto data = std::make_shared<GameData>();
        data->LevelCompleted = 1;
        engine->addAsset(data);
        engine->addAsset(std::make_shared<IAPData>());
        settings.retryFirstSeconds = 2.0;
        settings.retryMaxSeconds = 60.0;
        engine->service<BackendService>().connect(settings, server.exchange());
        engine->scenes().add("Boot", [](Scene& scene) {
            auto& object = scene.create("BackendManager");
            object.add<DoNotDestroyOnLoad_perName>();
            auto& backend = object.add<BackendManager>();
            backend.PC = true;
            backend.TitleID = "5A7C";
            backend.Gdata = scene.engine().asset<GameData>();
            backend.IAPData = scene.engine().asset<IAPData>();
        });
    }
    GameData& data() { return engine->asset<GameData>(); }
    BackendManager& backend() { return BackendManager::Instance.get(); }
    // Runs frames until every call is answered and handled.
    void settle() { ASSERT_TRUE(runUntilBackendIdle(*engine, 5.0)); }
    void boot() {
        loadNow("Boot");
        settle();
    }
    void advanceSeconds(double seconds) { frames(static_cast<int>(seconds * 60) + 1); }
    bool logged(const std::string& line) { return capture->hasLine(line); }
};

} // namespace sr::test
