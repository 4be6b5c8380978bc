// A refused request: the status and the {"error","message"} body it answers with.
#pragma once

#include <stdexcept>
#include <string>

namespace sr_server {

struct ApiError : std::runtime_error {
    ApiError(int status, std::string code, const std::string& message)
        : std::runtime_error(message), status(status), code(std::move(code)) {}
    int status;
    std::string code;
    long long retryAfterSeconds = 0; // sent as Retry-After when set
};

} // namespace sr_server
