// The HTTP side: routes, the body limit, the listen backlog, error replies.
#include "sr_server/server.h"

#include "api.h"
#include "listening_server.h"
#include "open_store.h"
#include "validation.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace sr_server {

namespace {

namespace route = sr_wire::route;
namespace wire_error = sr_wire::error;

int64_t systemMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void send(httplib::Response& res, const Reply& reply)
{
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, "application/json");
}

std::optional<std::string_view> param(const httplib::Request& req, const char* name)
{
    if (!req.has_param(name)) return std::nullopt;
    auto it = req.params.find(name);
    return std::string_view(it->second);
}

std::string_view authorization(const httplib::Request& req)
{
    auto it = req.headers.find(sr_wire::header::kAuthorization);
    return it == req.headers.end() ? std::string_view() : std::string_view(it->second);
}

// Reads a request body, decompressed and de-chunked, stopping at the limit.
// Returns false with the reply already set when the body is refused.
bool readBody(const httplib::ContentReader& reader, httplib::Response& res, std::string& body)
{
    bool tooLarge = false;
    bool complete = reader([&](const char* data, size_t length) {
        if (body.size() + length > sr_wire::limit::kBodyBytes) {
            tooLarge = true;
            return false;
        }
        body.append(data, length);
        return true;
    });
    if (complete) return true;
    if (tooLarge || res.status == 413) send(res, errorReply(413, wire_error::kTooLarge, "a request body is at most 8192 bytes"));
    else send(res, errorReply(400, wire_error::kBadRequest, "the request body could not be read"));
    res.set_header("Connection", "close");
    return false;
}

} // namespace

struct Server::Impl {
    std::unique_ptr<Store> store;
    std::unique_ptr<Api> api;
    ListeningServer http;
    std::thread loop;
    std::atomic<bool> loopEnded{false};
    std::string host;
    int port = 0;
    bool stopped = false;

    void routes();
};

void Server::Impl::routes()
{
    using httplib::ContentReader;
    using httplib::Request;
    using httplib::Response;

    http.Post(route::kDeviceLogin, [this](const Request& req, Response& res, const ContentReader& reader) {
        std::string body;
        if (readBody(reader, res, body)) send(res, api->deviceLogin(body, req.remote_addr));
    });
    http.Put(route::kDisplayName, [this](const Request& req, Response& res, const ContentReader& reader) {
        std::string body;
        if (readBody(reader, res, body)) send(res, api->setDisplayName(authorization(req), body));
    });
    http.Get(route::kUserData, [this](const Request& req, Response& res) {
        send(res, api->getUserData(authorization(req)));
    });
    http.Put(route::userData("([^/]+)"), [this](const Request& req, Response& res, const ContentReader& reader) {
        std::string body;
        if (readBody(reader, res, body)) send(res, api->putUserData(authorization(req), req.matches[1].str(), body));
    });
    http.Post(route::kStats, [this](const Request& req, Response& res, const ContentReader& reader) {
        std::string body;
        if (readBody(reader, res, body)) send(res, api->postStats(authorization(req), body));
    });
    http.Get(route::aroundMe("([^/]+)"), [this](const Request& req, Response& res) {
        send(res, api->aroundMe(authorization(req), req.matches[1].str(), param(req, sr_wire::query::kCount)));
    });
    http.Get(route::leaderboard("([^/]+)"), [this](const Request& req, Response& res) {
        send(res, api->leaderboard(authorization(req), req.matches[1].str(), param(req, sr_wire::query::kStart), param(req, sr_wire::query::kMax)));
    });
    http.Get(route::kHealth, [this](const Request&, Response& res) { send(res, api->health()); });

    // Any other body is still read under the limit before it is refused.
    auto unknownWithBody = [](const Request&, Response& res, const ContentReader& reader) {
        std::string body;
        if (readBody(reader, res, body)) send(res, errorReply(404, wire_error::kNotFound, "no such endpoint"));
    };
    http.Post(".*", unknownWithBody);
    http.Put(".*", unknownWithBody);
    http.Patch(".*", unknownWithBody);
    http.Delete(".*", unknownWithBody);

    // PRI is the one other method the library reads a body for, and it does so unbounded.
    http.set_pre_routing_handler([](const Request& req, Response& res) {
        if (req.method != "PRI") return httplib::Server::HandlerResponse::Unhandled;
        send(res, errorReply(405, wire_error::kMethodNotAllowed, "unsupported method"));
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_error_handler([](const Request&, Response& res) {
        if (!res.body.empty()) return;
        if (res.status == 413) send(res, errorReply(413, wire_error::kTooLarge, "a request body is at most 8192 bytes"));
        else if (res.status == 404) send(res, errorReply(404, wire_error::kNotFound, "no such endpoint"));
        else send(res, errorReply(res.status, wire_error::kBadRequest, "the request could not be read"));
    });
    http.set_exception_handler([](const Request&, Response& res, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "request failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "request failed\n");
        }
        send(res, errorReply(500, wire_error::kInternal, "the server could not answer this request"));
    });
}

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { stop(); }

std::unique_ptr<Server> Server::start(const ServerConfig& config, std::string* error)
{
    auto fail = [&](const std::string& message) -> std::unique_ptr<Server> {
        if (error) *error = message;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->host = config.host;
    try {
        impl->store = openStore(config.dbUrl, config.threads);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    ApiSettings settings{config.titleId, config.rateLimits, config.sessionTtlSeconds};
    impl->api = std::make_unique<Api>(*impl->store, settings,
                                      config.clockMicros ? config.clockMicros : std::function<int64_t()>(systemMicros));

    auto& http = impl->http;
    const size_t threads = std::max(1, config.threads);
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(sr_wire::limit::kBodyBytes);
    http.set_keep_alive_timeout(std::max(1, config.keepAliveSeconds));
    http.set_keep_alive_max_count(1000);
    http.set_read_timeout(5);
    http.set_write_timeout(5);
    http.set_tcp_nodelay(true);
    impl->routes();

    if (config.port == 0) impl->port = http.bind_to_any_port(config.host);
    else if (http.bind_to_port(config.host, config.port)) impl->port = config.port;
    if (impl->port <= 0) return fail("cannot listen on " + config.host + ":" + std::to_string(config.port));
    if (!http.widenBacklog()) return fail("cannot widen the listen backlog");

    Impl* raw = impl.get();
    impl->loop = std::thread([raw] {
        raw->http.listen_after_bind();
        raw->loopEnded = true;
    });
    // stop() only reaches a server that is already accepting.
    while (!raw->http.is_running() && !raw->loopEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return std::unique_ptr<Server>(new Server(std::move(impl)));
}

int Server::port() const { return impl_->port; }

std::string Server::url() const { return "http://" + impl_->host + ":" + std::to_string(impl_->port); }

void Server::stop()
{
    if (!impl_ || impl_->stopped) return;
    impl_->stopped = true;
    impl_->http.stop();
    if (impl_->loop.joinable()) impl_->loop.join();
    impl_->api.reset();
    impl_->store.reset();
}

} // namespace sr_server
