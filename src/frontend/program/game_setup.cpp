#include "frontend/program/game_setup.h"

#include <filesystem>

#include "frontend/program/backend_setup.h"
#include "frontend/program/challenge_finder.h"
#include "platform/app/device_identity.h"
#include "platform/core/engine.h"
#include "scenes/game.h"

namespace sr {

std::string folderOf(const std::string& path) {
    const auto folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? "." : folder.string();
}

void setUpGame(Engine& engine, const ProgramOptions& options, const BackendSettings& backend, const Replay* replay) {
    if (options.deviceId) engine.service<Device>().useId(*options.deviceId);
    auto choice = options.backend;
    if (options.readOnly) {
        engine.log().info("Read-only run: nothing is written to " + folderOf(options.prefs));
        // Its store sits beside the preferences, where another copy may write.
        if (choice.kind == BackendChoice::Kind::Local) choice.kind = BackendChoice::Kind::Off;
    }
    if (replay) connectRecordedBackend(engine, *replay, backend);
    else setUpBackend(engine, choice, backend);
    installChallengeFinder(engine);
    // The fixed clock's runs answer calls within their frame; a window never waits on the network.
    engine.service<BackendService>().setLockstep(options.headless);
    if (!replay) keepReplays(engine);
    else followLevelsUnkept(engine);
    installGame(engine);
}

} // namespace sr
