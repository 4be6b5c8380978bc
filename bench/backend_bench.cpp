// The backend client seen from the game: a cloud save's round trip through the
// worker thread to the in-process server (SQLite, a commit per save) and back
// to the main thread, and the cost of a frame while calls wait on a slow server.
#include <chrono>
#include <filesystem>
#include <thread>

#include <benchmark/benchmark.h>

#include "platform/backend/backend_idle.h"
#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"
#include "sr_server/server.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

void BM_BackendSaveRoundTrip(benchmark::State& state) {
    const auto folder = fs::temp_directory_path() / ("sr-bench-backend-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    sr_server::ServerConfig config;
    config.dbUrl = "sqlite:" + (folder / "store.sqlite").string();
    config.titleId = BackendSettings{}.titleId;
    config.rateLimits = {0, 0};
    auto server = sr_server::Server::start(config);
    if (!server) {
        state.SkipWithError("the server did not start");
        return;
    }
    Engine engine;
    auto& backend = engine.service<BackendService>();
    BackendSettings settings;
    settings.url = server->url();
    backend.connect(settings);
    backend.loginWithDevice({"custom", "bench-device-0000001", "bench", "linux", true, settings.titleId}, {}, {});
    runUntilBackendIdle(engine, 10.0);
    int version = 0;
    for (auto _ : state) {
        backend.updateUserData({"GameData", R"({"LevelCompleted":4})", version, std::to_string(version)},
                               [&](const WriteReply& r) { version = r.version; }, {});
        runUntilBackendIdle(engine, 10.0);
    }
    state.SetItemsProcessed(state.iterations());
    backend.connectOffline();
    server->stop();
    fs::remove_all(folder);
}
BENCHMARK(BM_BackendSaveRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// N calls queued behind a server that takes 50 ms each: the frame goes on.
void BM_FrameWithCallsWaiting(benchmark::State& state) {
    Engine engine;
    auto& backend = engine.service<BackendService>();
    backend.connect(BackendSettings{}, [](const HttpCall& call) {
        if (call.path == "/v1/auth/device")
            return HttpReply{200, R"({"accountId":"1","created":false,"sessionToken":"t","expiresAt":1})"};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return HttpReply{200, R"({"data":{}})"};
    });
    backend.loginWithDevice({"custom", "bench-device-0000001"}, {}, {});
    runUntilBackendIdle(engine, 10.0);
    for (int i = 0; i < state.range(0); ++i) backend.getUserData({}, {});
    for (auto _ : state) engine.step();
    state.counters["calls_waiting"] = backend.outstanding();
    backend.connectOffline();
}
BENCHMARK(BM_FrameWithCallsWaiting)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sr
