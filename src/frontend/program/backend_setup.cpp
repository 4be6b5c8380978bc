/*
 * Reads the --backend word into a choice and connects the engine's backend service to match. The
 * settings come in by value, so a URL choice puts its address into a copy and the caller's
 * settings stay as they were.
 */
#include "frontend/program/backend_setup.h"

#include "frontend/local_server/local_server.h"
#include "platform/backend/backend.h"
#include "platform/core/engine.h"

namespace sr {

std::optional<BackendChoice> parseBackendChoice(const std::string& text, std::string& error) {
    if (text == "local") return BackendChoice{BackendChoice::Kind::Local, {}};
    if (text == "off") return BackendChoice{BackendChoice::Kind::Off, {}};
    if (text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0) {
        if (auto problem = serverAddressProblem(text)) {
            error = "--backend " + text + " can never reach a server (" + *problem + ")";
            return std::nullopt;
        }
        return BackendChoice{BackendChoice::Kind::Url, text};
    }
    error = "--backend expects local, off or an http:// or https:// address, got " + text;
    return std::nullopt;
}

void setUpBackend(Engine& engine, const BackendChoice& choice, BackendSettings settings) {
    auto& service = engine.service<BackendService>();
    switch (choice.kind) {
    case BackendChoice::Kind::Off:
        service.connectOffline(settings);
        break;
    case BackendChoice::Kind::Url:
        settings.url = choice.url;
        service.connect(settings);
        break;
    case BackendChoice::Kind::Local:
        // Offline comes first because LocalServer::start builds on the service's current settings,
        // such as the title id and timeouts, and connects again with its own address. If the
        // server does not start, the service simply stays offline.
        service.connectOffline(settings);
        engine.service<LocalServer>().start(storeBeside(engine.prefs().path(), "backend.sqlite"));
        break;
    }
}

} // namespace sr
