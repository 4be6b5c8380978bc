// The parts of a request target: the path and the query's parameters,
// percent-decoded as clients encode them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sr_server {

struct RequestTarget {
    std::string path; // decoded
    std::string query; // as sent
};

RequestTarget splitTarget(std::string_view target);

// %XX decoded; in a query '+' is a blank. A broken escape stays as it was.
std::string percentDecoded(std::string_view text, bool plusIsBlank);

// The first value of the parameter, decoded; "" for a bare "name" or "name=".
std::optional<std::string> queryParameter(std::string_view query, std::string_view name);

} // namespace sr_server
