#include "platform/backend/http_exchange.h"

#include <cmath>
#include <cstdlib>

#include <httplib.h>

namespace sr {

namespace {

void setTimeout(double seconds, const std::function<void(time_t, time_t)>& set) {
    const double whole = std::floor(seconds);
    set(static_cast<time_t>(whole), static_cast<time_t>((seconds - whole) * 1e6));
}

double retryAfter(const httplib::Response& response) {
    if (!response.has_header("Retry-After")) return 0.0;
    const auto text = response.get_header_value("Retry-After");
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(seconds) || seconds < 0) return 0.0;
    return std::min(seconds, 3600.0);
}

} // namespace

HttpExchange httpExchange(const std::string& base, double connectTimeoutSeconds, double requestTimeoutSeconds) {
    auto client = std::make_shared<httplib::Client>(base);
    if (!client->is_valid())
        return [base](const HttpCall&) { return HttpReply{0, {}, "invalid server address " + base, 0.0}; };
    client->set_keep_alive(true);
    setTimeout(connectTimeoutSeconds, [&](time_t s, time_t us) { client->set_connection_timeout(s, us); });
    setTimeout(requestTimeoutSeconds, [&](time_t s, time_t us) {
        client->set_read_timeout(s, us);
        client->set_write_timeout(s, us);
    });
    return [client](const HttpCall& call) {
        httplib::Request request;
        request.method = call.method;
        request.path = call.path;
        request.body = call.body;
        if (!call.body.empty()) request.set_header("Content-Type", "application/json");
        if (!call.bearer.empty()) request.set_header("Authorization", "Bearer " + call.bearer);
        const auto result = client->send(request);
        if (!result) return HttpReply{0, {}, httplib::to_string(result.error()), 0.0};
        return HttpReply{result->status, result->body, {}, retryAfter(*result)};
    };
}

} // namespace sr
