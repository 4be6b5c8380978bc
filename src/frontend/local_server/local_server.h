#pragma once
// The backend server run inside the game (--backend local) or by a scenario
// (server-start, server-stop): the same server code on a free loopback port
// with a SQLite store, and the game's backend service pointed at it. Stopping
// it leaves the service pointed at the dead address, as a server that went
// away would.
#include <memory>
#include <string>

namespace sr_server {
class Server;
}

namespace sr {

class BackendService;
class Engine;

// A store file named name beside the preference file (in the temp folder when
// the preferences live in memory).
std::string storeBeside(const std::string& prefsPath, const std::string& name);

class LocalServer {
public:
    explicit LocalServer(Engine& engine);
    ~LocalServer();

    // Starts on the SQLite file at storePath; false (and a logged error) when it cannot.
    bool start(const std::string& storePath);
    void stop();
    bool running() const { return server_ != nullptr; }
    // An empty store for a scenario's next server, beside the preference file.
    std::string freshStorePath();
    // Other players on the board of a store no server has open: "Rival 1" to
    // "Rival N", rival K with a TotalScore of 10 K, those with K a multiple of
    // 3 on this week's board too. Throws std::runtime_error.
    static void addRivals(const std::string& storePath, int count);

private:
    Engine& engine_;
    BackendService& service_; // made before this, so it outlives it
    std::unique_ptr<sr_server::Server> server_;
    int started_ = 0;
};

} // namespace sr
