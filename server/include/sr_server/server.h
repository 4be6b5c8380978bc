// The backend service as a library: the game runs it in-process for
// `--backend local`, tests start and stop it, the executable wraps it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sr_server {

// Token buckets, in requests a minute; 0 turns a limit off.
struct RateLimits {
    int loginPerMinute = 20;    // per client address and per device id
    int accountPerMinute = 600; // per account, every call but login and health
    // per client address, calls whose token is missing, unknown or expired
    int unauthenticatedPerMinute = 60;
};

// What one connection may cost before it is refused or closed.
struct HttpLimits {
    int headSeconds = 5;              // the whole request line and fields, from their first byte
    int bodySeconds = 5;              // the whole body, from the end of the head
    int writeSeconds = 5;             // the whole reply
    int connectionsPerAddress = 256;  // open connections from one client address; 0 = no cap
};

struct ServerConfig {
    std::string dbUrl;              // "sqlite:PATH" or "postgresql://..."
    // With PostgreSQL: boards in Redis sorted sets, "redis://HOST:PORT[/DB]"; empty = none.
    std::string redisUrl;
    // Redis's password (requirepass), from SR_REDIS_PASSWORD for the executable; empty = none.
    std::string redisPassword;
    bool rebuildRanks = false; // load Redis's boards from PostgreSQL at start even if it holds some
    std::string host = "127.0.0.1"; // loopback unless told otherwise
    int port = 0;                   // 0 = any free port
    std::string titleId;            // logins naming another title get 403
    RateLimits rateLimits;
    int64_t sessionTtlSeconds = 7 * 24 * 3600;
    // Request handlers, each on a store connection of its own. Connections do not
    // hold them: a connection holds one only while its request is being answered.
    int threads = 16;
    int ioThreads = 0;        // threads that carry bytes; 0 = one per core
    int keepAliveSeconds = 2; // an idle connection closes after this
    HttpLimits http;
    // Peers whose PROXY protocol line or X-Forwarded-For field names the client
    // (IP addresses). From anyone else both are ignored: the peer is the client.
    std::vector<std::string> trustedProxies;
    std::function<int64_t()> clockMicros; // wall clock in µs since 1970; empty = system
    // The weekly challenge's checks: the game run as PROGRAM --headless --replay
    // FILE --verify-score; empty = challenge scores are refused (503 no_verifier).
    std::string verifierProgram;
    double verifierSeconds = 120; // a check running longer is killed and its score refused
    int verifierQueue = 32;       // scores waiting for their check; more are refused (503 verifier_busy)
};

class Server {
public:
    // Opens the store and starts listening on threads of its own.
    // Returns nullptr and sets *error when the store or the port cannot be had.
    static std::unique_ptr<Server> start(const ServerConfig& config, std::string* error = nullptr);

    ~Server(); // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    int port() const;
    // Blocks until no weekly challenge score waits for its check (tests).
    void drainChallengeChecks();
    std::string url() const; // "http://HOST:PORT"

    // Stops accepting, closes idle connections, finishes the requests in flight,
    // closes the store. Safe to call twice.
    void stop();

    struct Impl;

private:
    explicit Server(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace sr_server
