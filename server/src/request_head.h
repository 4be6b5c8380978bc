// The checks a request head passes before any of its body is read: its size
// in fields, its method, and framing that a proxy in front would read the same
// way (one plain Content-Length, or chunked and nothing else).
#pragma once

#include "reply.h"

#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/message.hpp>

#include <cstddef>
#include <optional>

namespace sr_server {

inline constexpr std::size_t kMaxHeadBytes = 8 * 1024;
inline constexpr std::size_t kMaxHeadFields = 64;

using RequestHead = boost::beast::http::request_header<boost::beast::http::fields>;

// The refusal a head earns, or nothing when its body may be read.
std::optional<Reply> refusalOfHead(const RequestHead& head);

// The refusal of a head the parser could not read.
Reply refusalOfUnreadableHead(bool tooLarge);

} // namespace sr_server
