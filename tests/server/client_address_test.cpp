// Reading the client's address from what a proxy says.
#include "client_address.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sr_server;

namespace {

TEST(ProxyLines, NameTheSourceOnlyWhenWellFormed)
{
    struct Case {
        const char* line;
        bool valid;
        const char* source;
    };
    // Validity and source are checked apart because a line can be well formed and still name
    // nobody, as PROXY UNKNOWN does. An IPv4 address written in IPv6 form comes back as plain
    // IPv4, so a client has one address however the proxy spells it. A line without its closing
    // line break is not valid, and 70000 is above the highest port, 65535.
    const std::vector<Case> cases = {
        {"PROXY TCP4 198.51.100.1 10.0.0.1 5000 443\r\n", true, "198.51.100.1"},
        {"PROXY TCP6 2001:db8::1 2001:db8::2 5000 443\r\n", true, "2001:db8::1"},
        {"PROXY TCP6 ::ffff:198.51.100.1 ::1 5000 443\r\n", true, "198.51.100.1"},
        {"PROXY UNKNOWN\r\n", true, ""},
        {"PROXY TCP4 198.51.100.1 10.0.0.1 5000 443", false, ""},
        {"PROXY TCP4 198.51.100.1 10.0.0.1 5000\r\n", false, ""},
        {"PROXY TCP4 198.51.100.1 10.0.0.1 5000 443 extra\r\n", false, ""},
        {"PROXY TCP4 not-an-address 10.0.0.1 5000 443\r\n", false, ""},
        {"PROXY TCP4 198.51.100.1 10.0.0.1 70000 443\r\n", false, ""},
        {"PROXY UDP4 198.51.100.1 10.0.0.1 5000 443\r\n", false, ""},
        {"GET / HTTP/1.1\r\n", false, ""},
    };
    for (const auto& c : cases) {
        ProxyLine line = parseProxyLine(c.line);
        EXPECT_EQ(line.valid, c.valid) << c.line;
        EXPECT_EQ(line.source, c.source) << c.line;
    }
    // This line has 113 bytes, more than the 107 a version 1 line may have, and it also lacks the
    // fields after the source.
    EXPECT_FALSE(parseProxyLine("PROXY TCP4 " + std::string(100, '1') + "\r\n").valid);
}

TEST(ForwardedFor, BelievesOnlyWhatTheTrustedProxiesAppended)
{
    const TrustedProxies trusted = {"10.0.0.1", "10.0.0.2"};
    const std::string peer = "10.0.0.1";
    struct Case {
        const char* forwardedFor;
        const char* client;
    };
    const std::vector<Case> cases = {
        {"198.51.100.1", "198.51.100.1"},
        {"203.0.113.9, 198.51.100.1", "198.51.100.1"}, // the left one is the client's own claim
        {"198.51.100.1, 10.0.0.2", "198.51.100.1"},    // through two proxies of ours
        {"10.0.0.2", "10.0.0.1"},                       // only proxies: the peer
        {"", "10.0.0.1"},
        {"198.51.100.1, garbage", "10.0.0.1"},
        {" 2001:db8::5 ", "2001:db8::5"},
    };
    for (const auto& c : cases) EXPECT_EQ(forwardedClient(c.forwardedFor, trusted, peer), c.client) << c.forwardedFor;
}

} // namespace
