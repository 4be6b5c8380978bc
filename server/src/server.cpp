// The service put together: the store, the endpoints, and the HTTP side in front.
#include "sr_server/server.h"

#include "api.h"
#include "http_server.h"
#include "open_store.h"
#include "redis_ranked_store.h"
#include "router.h"
#include "shared_state.h"

#include <chrono>

namespace sr_server {

namespace {

int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// Declared in order of dependence: when start() fails halfway, members are destroyed in reverse,
// so the HTTP side goes before the Api its handlers point to, and the store goes last.
struct Server::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<SharedState> shared;
    std::unique_ptr<Api> api;
    std::unique_ptr<ChallengeVerifier> verifier;
    std::unique_ptr<HttpServer> http;
    std::string host;
    bool stopped = false;
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { stop(); }

// Builds from the store outwards and makes the HTTP server last, so that what answers a request is
// wired before one can arrive. A std::exception becomes a null result, with its message in error
// if given.
std::unique_ptr<Server> Server::start(const ServerConfig& config, std::string* error)
{
    auto impl = std::make_unique<Impl>();
    impl->host = config.host;
    try {
        impl->store = openStore(config.dbUrl, config.threads);
        if (!config.redisUrl.empty()) {
            // The wrapper takes over the opened store, and must do so before the Api and the
            // verifier are given *impl->store.
            impl->store = withRedisRanks(std::move(impl->store), {config.dbUrl, config.redisUrl, config.redisPassword,
                                                                  config.rebuildRanks, config.threads});
            impl->shared = sharedStateInRedis(config.redisUrl, config.redisPassword, config.threads);
        }
        ApiSettings settings{config.titleId, config.rateLimits, config.sessionTtlSeconds};
        impl->api = std::make_unique<Api>(*impl->store, settings,
                                          config.clockMicros ? config.clockMicros : std::function<int64_t()>(systemMicros),
                                          impl->shared.get());
        // The verifier calls back into the Api and the Api needs the verifier, so the Api is made
        // first and told of the verifier afterwards.
        impl->verifier = std::make_unique<ChallengeVerifier>(
            VerifierSettings{config.verifierProgram, config.verifierSeconds, static_cast<std::size_t>(config.verifierQueue)},
            *impl->store, config.clockMicros ? config.clockMicros : std::function<int64_t()>(systemMicros),
            [api = impl->api.get()] { api->forgetBoards(); });
        impl->api->setVerifier(impl->verifier.get());
        HttpServerConfig http{config.host,       config.port, config.ioThreads, config.threads,
                              config.keepAliveSeconds, config.http, config.trustedProxies};
        // The handlers hold this raw pointer, which stays valid when impl is moved, as the Api
        // itself is on the heap.
        Api* api = impl->api.get();
        impl->http = std::make_unique<HttpServer>(
            http, [api](const HttpRequest& request) { return route(*api, request); },
            [api](const HttpRequest& request) { return routeFromMemory(*api, request); });
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return std::unique_ptr<Server>(new Server(std::move(impl)));
}

int Server::port() const { return impl_->http->port(); }

// To be called before stop(), which destroys the verifier.
void Server::drainChallengeChecks() { impl_->verifier->drain(); }

std::string Server::url() const { return "http://" + impl_->host + ":" + std::to_string(port()); }

// A second call does nothing, so the destructor may follow an explicit stop. HTTP stops first,
// then each part goes before those it points to. The HttpServer object itself stays, so port()
// still has one to ask.
void Server::stop()
{
    if (!impl_ || impl_->stopped) return;
    impl_->stopped = true;
    impl_->http->stop();
    impl_->verifier.reset(); // its thread writes to the store
    impl_->api.reset();
    impl_->shared.reset();
    impl_->store.reset();
}

} // namespace sr_server
