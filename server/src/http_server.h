// The event-driven HTTP/1.1 side: a few I/O threads, each with a context of
// its own, carry every connection's bytes, so a slow client costs a socket and
// a timer, never a thread; each whole request is handed to a fixed pool of
// handler threads (where the store calls block), and its reply goes back to
// its connection's I/O thread to be written. What memory can answer is
// answered on the I/O thread at once.
#pragma once

#include "http_request.h"
#include "reply.h"
#include "sr_server/server.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sr_server {

using HttpHandler = std::function<Reply(const HttpRequest&)>;
// Answers on the I/O thread what needs no store call, else nothing; it must not block.
using MemoryHandler = std::function<std::optional<Reply>(const HttpRequest&)>;

struct HttpServerConfig {
    std::string host = "127.0.0.1";
    int port = 0; // 0 = any free port
    int ioThreads = 0; // 0 = one per core
    int handlerThreads = 16;
    int idleSeconds = 2; // a keep-alive connection waiting for its next request
    HttpLimits limits;
    std::vector<std::string> trustedProxies; // IP addresses
};

class HttpServer {
public:
    // Listens at once; throws std::runtime_error when the address cannot be had.
    HttpServer(const HttpServerConfig& config, HttpHandler handler, MemoryHandler fromMemory = {});
    ~HttpServer(); // stops
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const;
    // Stops accepting, closes idle connections, waits for the requests being
    // answered. Safe to call twice.
    void stop();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace sr_server
