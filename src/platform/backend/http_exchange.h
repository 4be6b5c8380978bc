#pragma once
// One HTTP request and its answer, as plain values that cross threads. An
// exchange sends one call and waits for its reply; it runs on the backend
// worker thread only. Status 0 means the server was not reached, or not in
// time: failure says why.
#include <functional>
#include <optional>
#include <string>

namespace sr {

struct HttpCall {
    std::string method; // GET, POST, PUT
    std::string path;   // with the query
    std::string body;   // JSON text, empty for GET
    std::string bearer; // session token, empty for calls without one
};

struct HttpReply {
    int status = 0;
    std::string body{};
    std::string failure{};           // why the server was not reached (status 0)
    double retryAfterSeconds = 0.0;  // from a Retry-After header
};

using HttpExchange = std::function<HttpReply(const HttpCall&)>;

// An exchange and the one way to stop it waiting: abort, from any thread,
// makes the call in flight and every later one give up at once.
struct HttpLink {
    HttpExchange exchange;
    std::function<void()> abort{};
};

// How long a call may take: connecting, and the whole call (connect, send
// and the full reply), so a server that answers slowly or never ends it too.
struct HttpDeadlines {
    double connectSeconds = 2.0;
    double requestSeconds = 10.0;
};

// Keep-alive HTTP/1.1 to base ("http://127.0.0.1:8787"); a bad base fails every call.
HttpLink httpLink(const std::string& base, HttpDeadlines deadlines);

// Why base can never be reached as the server's address ("http://",
// "http://127.0.0.1:99999"), or nothing when it can be tried.
std::optional<std::string> serverAddressProblem(const std::string& base);

// The longest reply the client reads: far above anything the protocol sends.
inline constexpr std::size_t kLargestReplyBytes = 1 << 20;

} // namespace sr
