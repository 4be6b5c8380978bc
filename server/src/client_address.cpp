/*
 * Finds the client's address in text a proxy supplies, either one PROXY line or a comma-separated
 * list of hops. Addresses read from it pass through canonicalAddress(), so each has one spelling
 * and can be looked up in the trusted set as a string. Neither parser checks who sent the text;
 * that is for the caller to settle first.
 */
#include "client_address.h"

#include <boost/asio/ip/address.hpp>

#include <sstream>
#include <vector>

namespace sr_server {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isPort(const std::string& text)
{
    // At most five digits keep stoi within int's range: 99999 converts, then fails the bound.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoi(text) <= 65535;
}

} // namespace

std::optional<std::string> canonicalAddress(std::string_view text)
{
    namespace ip = boost::asio::ip;
    boost::system::error_code ec;
    const ip::address address = ip::make_address(std::string(text), ec);
    if (ec) return std::nullopt;
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

ProxyLine parseProxyLine(std::string_view line)
{
    if (line.size() > kMaxProxyLineBytes || line.size() < 2 || line.substr(line.size() - 2) != "\r\n") return {};
    std::istringstream words(std::string(line.substr(0, line.size() - 2)));
    std::string proxy, family, source, destination, sourcePort, destinationPort, extra;
    words >> proxy >> family;
    if (proxy != "PROXY") return {};
    if (family == "UNKNOWN") return {true, {}};
    if (family != "TCP4" && family != "TCP6") return {};
    // The last read has to fail: a seventh word makes the line invalid.
    if (!(words >> source >> destination >> sourcePort >> destinationPort) || (words >> extra)) return {};
    auto from = canonicalAddress(source);
    if (!from || !canonicalAddress(destination) || !isPort(sourcePort) || !isPort(destinationPort)) return {};
    return {true, *from};
}

std::string forwardedClient(std::string_view forwardedFor, const TrustedProxies& trusted, const std::string& peer)
{
    std::vector<std::string_view> hops;
    // The bound is inclusive, so an empty list or a trailing comma still yields an empty hop,
    // which is no address and makes the peer the answer.
    for (std::size_t at = 0; at <= forwardedFor.size();) {
        const auto comma = forwardedFor.find(',', at);
        const auto end = comma == std::string_view::npos ? forwardedFor.size() : comma;
        hops.push_back(trimmed(forwardedFor.substr(at, end - at)));
        at = end + 1;
    }
    // Each proxy appends the address it heard from; only those after the last
    // trusted one can be believed.
    for (auto hop = hops.rbegin(); hop != hops.rend(); ++hop) {
        auto address = canonicalAddress(*hop);
        // An unreadable hop ends the walk, as nothing further left can be vouched for.
        if (!address) return peer;
        if (!trusted.count(*address)) return *address;
    }
    return peer;
}

} // namespace sr_server
