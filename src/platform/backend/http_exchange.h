#pragma once
// One HTTP request and its answer, as plain values that cross threads. An
// exchange sends one call and waits for its reply; it runs on the backend
// worker thread only. Status 0 means the server was not reached.
#include <functional>
#include <memory>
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

// Keep-alive HTTP/1.1 to base ("http://127.0.0.1:8787"); a bad base fails every call.
HttpExchange httpExchange(const std::string& base, double connectTimeoutSeconds, double requestTimeoutSeconds);

} // namespace sr
