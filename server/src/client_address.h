// Who the client is when a proxy stands between it and this server: taken
// from the PROXY protocol's line or X-Forwarded-For, and only from a peer
// configured as a trusted proxy (anyone else could write either).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace sr_server {

using TrustedProxies = std::unordered_set<std::string>; // canonical address texts

// An IP address in its canonical text (IPv4-mapped IPv6 as IPv4), or nothing.
std::optional<std::string> canonicalAddress(std::string_view text);

inline constexpr std::size_t kMaxProxyLineBytes = 107; // the protocol's own bound, CRLF included

struct ProxyLine {
    bool valid = false;
    std::string source; // empty for "PROXY UNKNOWN": the peer stands for the client
};

// A PROXY protocol version 1 line, its CRLF included:
// "PROXY TCP4|TCP6 SOURCE DESTINATION SOURCE-PORT DESTINATION-PORT\r\n".
ProxyLine parseProxyLine(std::string_view line);

// The client named by X-Forwarded-For (its fields joined by commas): the
// nearest address that is not a trusted proxy itself; the peer when there is none.
std::string forwardedClient(std::string_view forwardedFor, const TrustedProxies& trusted, const std::string& peer);

} // namespace sr_server
