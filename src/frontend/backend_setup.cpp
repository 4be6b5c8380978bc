/*
 * Reads the --backend word into a choice, then connects the engine's backend service to match.
 * Parsing touches no engine, so a bad word can be refused before one exists. Connecting starts
 * from the settings file in each case, and only a URL choice replaces the address in it; a local
 * choice logs a warning and connects offline as off does.
 */
#include "frontend/backend_setup.h"

#include "platform/backend/backend_service.h"
#include "platform/core/engine.h"

namespace sr {

std::optional<BackendChoice> parseBackendChoice(const std::string& text, std::string& error) {
    if (text == "local") return BackendChoice{BackendChoice::Kind::Local, {}};
    if (text == "off") return BackendChoice{BackendChoice::Kind::Off, {}};
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) return BackendChoice{BackendChoice::Kind::Url, text};
    error = "--backend expects local, off or an http:// or https:// address, got " + text;
    return std::nullopt;
}

std::unique_ptr<BackendRuntime> setUpBackend(Engine& engine, const BackendChoice& choice, const std::string&) {
    auto& service = engine.service<BackendService>();
    auto settings = loadBackendSettings(defaultBackendSettingsPath(), engine.log());
    switch (choice.kind) {
    case BackendChoice::Kind::Off:
        service.connectOffline(settings);
        break;
    case BackendChoice::Kind::Url:
        settings.url = choice.url;
        service.connect(settings);
        break;
    case BackendChoice::Kind::Local:
        // The in-process server joins when its library is part of the build.
        engine.log().warning("No in-process backend server in this build; playing offline");
        service.connectOffline(settings);
        break;
    }
    return std::make_unique<BackendRuntime>();
}

} // namespace sr
