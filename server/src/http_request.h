// A request as the handlers see it: read whole, checked, de-chunked and
// decompressed by the HTTP side.
#pragma once

#include <string>

namespace sr_server {

struct HttpRequest {
    std::string method;        // as sent: "GET", "POST", ...
    std::string path;          // percent-decoded, without the query
    std::string query;         // as sent, after '?'
    std::string authorization; // the Authorization field, empty when absent
    std::string body;
    std::string clientAddress; // the peer's address
};

} // namespace sr_server
