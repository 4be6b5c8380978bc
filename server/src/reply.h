// What a request is answered with: a status, JSON text and a few headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sr_server {

struct Reply {
    int status = 200;
    std::string body; // JSON text
    std::vector<std::pair<std::string, std::string>> headers;
};

// {"error":CODE,"message":MESSAGE}
Reply errorReply(int status, const std::string& code, const std::string& message);

} // namespace sr_server
