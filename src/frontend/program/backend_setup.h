#pragma once
// --backend local|URL|off: which backend service the game talks to.
//   local  the same server code inside the game, on a free loopback port, with
//          its SQLite store beside the preference file (the default)
//   URL    a shared server, e.g. http://127.0.0.1:8787 (an address that can
//          never work, such as port 99999 or no host, is refused)
//   off    offline: no login is tried and the outbox keeps everything for later
#include <optional>
#include <string>

#include "platform/backend/backend.h"

namespace sr {

class Engine;

struct BackendChoice {
    enum class Kind { Local, Url, Off } kind = Kind::Local;
    std::string url;
};

std::optional<BackendChoice> parseBackendChoice(const std::string& text, std::string& error);

// Connects the engine's backend service with settings from data/backend.json
// (starting the in-process server for local); a local server that cannot
// start is logged and the game plays offline.
void setUpBackend(Engine& engine, const BackendChoice& choice, BackendSettings settings);

} // namespace sr
