#pragma once
// --backend local|URL|off: which backend service the game talks to.
//   local  the same server code inside the game, on a free loopback port, with
//          its SQLite store beside the preference file (the default)
//   URL    a shared server, e.g. http://127.0.0.1:8787
//   off    offline: logins fail and the outbox keeps everything for later
#include <memory>
#include <optional>
#include <string>

namespace sr {

class Engine;

struct BackendChoice {
    enum class Kind { Local, Url, Off } kind = Kind::Local;
    std::string url;
};

std::optional<BackendChoice> parseBackendChoice(const std::string& text, std::string& error);

// What runs for the chosen backend (the in-process server); keep it for the run.
class BackendRuntime {
public:
    virtual ~BackendRuntime() = default;
};

// Connects the engine's backend service; nothing when the choice cannot be set up (logged).
std::unique_ptr<BackendRuntime> setUpBackend(Engine& engine, const BackendChoice& choice, const std::string& prefsPath);

} // namespace sr
