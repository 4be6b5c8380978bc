// Request bodies sent compressed (Content-Encoding gzip, deflate or br),
// inflated under a limit so a small bomb cannot grow past it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sr_server {

struct DecodedBody {
    enum class Outcome { Whole, TooLarge, Malformed };
    Outcome outcome = Outcome::Whole;
    std::string text;
};

// Any other coding, and none, passes the bytes on as they came.
DecodedBody decodeBody(std::string_view contentEncoding, std::string body, std::size_t limit);

} // namespace sr_server
