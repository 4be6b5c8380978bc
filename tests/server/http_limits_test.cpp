// What the HTTP side refuses before a handler sees it: oversize, chunked and
// compressed bodies, broken requests, bursts of connects, too many requests.
#include "raw_http.h"
#include "test_server.h"

#include <unistd.h>
#include <brotli/encode.h>
#include <zlib.h>

#include <thread>

using nlohmann::json;
using namespace sr_test;

namespace {

std::string chunked(const std::string& head, const std::string& body, size_t chunk = 1000)
{
    std::string out = head + "\r\nHost: 127.0.0.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t at = 0; at < body.size(); at += chunk) {
        std::string piece = body.substr(at, chunk);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

std::string gzip(const std::string& text)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string brotli(const std::string& text)
{
    std::string out(BrotliEncoderMaxCompressedSize(text.size()), '\0');
    size_t size = out.size();
    BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                          reinterpret_cast<const uint8_t*>(text.data()), &size, reinterpret_cast<uint8_t*>(out.data()));
    out.resize(size);
    return out;
}

std::string loginBody(const std::string& pad = "", const std::string& device = "device-0123456789abcdef")
{
    return json{{"titleId", kTitle}, {"provider", "custom"}, {"deviceId", device}, {"pad", pad}}.dump();
}

const std::vector<std::string> kBodyRoutes = {"POST /v1/auth/device HTTP/1.1", "PUT /v1/account/display-name HTTP/1.1",
                                              "PUT /v1/user-data/GameData HTTP/1.1", "POST /v1/stats HTTP/1.1",
                                              "POST /v1/no-such-thing HTTP/1.1"};

class Http : public ServerTest {};

TEST_P(Http, BodiesOverEightKilobytesAre413HoweverTheyArrive)
{
    const int port = server_->port();
    const std::string big = loginBody(std::string(9 * 1024, 'x'));
    const std::string bomb = gzip(loginBody(std::string(1 << 20, ' ')));
    const std::string brotliBomb = brotli(loginBody(std::string(1 << 20, ' ')));
    ASSERT_LT(bomb.size(), 8192u);
    ASSERT_LT(brotliBomb.size(), 8192u);
    for (const auto& head : kBodyRoutes) {
        for (const auto& raw : {request(head, big), chunked(head, big),
                                request(head + "\r\nContent-Encoding: gzip", bomb),
                                request(head + "\r\nContent-Encoding: br", brotliBomb),
                                chunked(head + "\r\nContent-Encoding: gzip", bomb, 100)}) {
            auto [status, body] = rawExchange(port, raw);
            EXPECT_EQ(status, 413) << head << "\n" << raw.substr(0, 200);
            EXPECT_EQ(body["error"], "too_large") << head;
        }
    }
    // Small bodies arrive whole by every route, compressed or chunked.
    EXPECT_EQ(rawExchange(port, chunked(kBodyRoutes[0], loginBody(), 7)).first, 200);
    EXPECT_EQ(rawExchange(port, request(kBodyRoutes[0] + "\r\nContent-Encoding: gzip", gzip(loginBody()))).first, 200);
    EXPECT_EQ(rawExchange(port, request(kBodyRoutes[0] + "\r\nContent-Encoding: br", brotli(loginBody()))).first, 200);
    EXPECT_EQ(rawExchange(port, request(kBodyRoutes[0] + "\r\nContent-Encoding: gzip", "not gzip")).first, 400);
    EXPECT_EQ(rawExchange(port, request(kBodyRoutes[0], loginBody(std::string(8000, 'x')))).first, 200);
}

TEST_P(Http, BrokenRequestsGetJsonErrorsAndTheServerGoesOn)
{
    const int port = server_->port();
    Session s = client().login("device-0123456789abcdef");
    const std::string auth = "\r\nAuthorization: Bearer " + s.token;
    std::string noise;
    for (int i = 0; i < 600; ++i) noise += static_cast<char>((i * 7919) % 256);
    for (const auto& head : kBodyRoutes) {
        for (const std::string& body : {noise, std::string("{}"), std::string("{\"value\":"), std::string("[]"),
                                        std::string("\x00\x01", 2)}) {
            auto [status, reply] = rawExchange(port, request(head + auth, body));
            EXPECT_GE(status, 400) << head << " " << body;
            EXPECT_LT(status, 500) << head << " " << body;
            EXPECT_TRUE(reply["error"].is_string()) << head;
        }
    }
    const std::vector<std::pair<std::string, int>> cases = {
        {"GET /v1/nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404},
        {"DELETE /v1/user-data HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", 404},
        {"POST /v1/stats HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"PRI * HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n", 405},
    };
    for (const auto& [raw, expected] : cases) {
        auto [status, reply] = rawExchange(port, raw);
        EXPECT_EQ(status, expected) << raw;
        EXPECT_TRUE(reply["error"].is_string()) << raw;
    }
    EXPECT_EQ(client().get("/v1/health", "").status, 200);
    EXPECT_EQ(client().get("/v1/user-data", s.token).status, 200);
}

TEST_P(Http, ABurstOfConnectsIsServedWhole)
{
    constexpr int kBurst = 200;
    std::vector<int> sockets;
    for (int i = 0; i < kBurst; ++i) sockets.push_back(connectTo(server_->port()));
    const std::string health = "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    for (int fd : sockets) {
        if (fd >= 0) {
            EXPECT_EQ(write(fd, health.data(), health.size()), static_cast<ssize_t>(health.size()));
        }
    }
    int served = 0;
    for (int fd : sockets) {
        if (fd < 0) continue;
        if (readAll(fd).rfind("HTTP/1.1 200", 0) == 0) ++served;
        close(fd);
    }
    EXPECT_EQ(served, kBurst);
}

TEST_P(Http, RateLimitsAnswer429WithRetryAfter)
{
    sr_server::ServerConfig limited = config(url_);
    limited.rateLimits = {2, 3};
    restart(limited);

    Session s = client().login("device-0123456789abcdef");
    client().login("device-0123456789abcdef");
    Answer third = client().post("/v1/auth/device", json::parse(loginBody()));
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.body["error"], "rate_limited");
    EXPECT_EQ(third.headers.find("Retry-After")->second, "30");

    for (int i = 0; i < 3; ++i) EXPECT_EQ(client().get("/v1/user-data", s.token).status, 200);
    Answer fourth = client().get("/v1/user-data", s.token);
    EXPECT_EQ(fourth.status, 429);
    EXPECT_EQ(fourth.headers.find("Retry-After")->second, "20");
    clock_.jump(20);
    EXPECT_EQ(client().get("/v1/user-data", s.token).status, 200);

    // Logins count per address and per device: a new address does not refresh a device.
    const std::string login = "POST /v1/auth/device HTTP/1.1";
    EXPECT_EQ(rawExchange(server_->port(), request(login, loginBody()), "127.0.0.2").first, 429);
    EXPECT_EQ(rawExchange(server_->port(), request(login, loginBody("", "other-device-000000001")), "127.0.0.3").first,
              200);
}

TEST_P(Http, AKeptPageStillCountsAgainstTheAccount)
{
    sr_server::ServerConfig limited = config(url_);
    limited.rateLimits = {0, 2, 0};
    restart(limited);
    Session s = client().login("device-0123456789abcdef");
    EXPECT_EQ(client().get("/v1/leaderboards/TotalScore", s.token).status, 200); // read and kept
    EXPECT_EQ(client().get("/v1/leaderboards/TotalScore", s.token).status, 200); // from memory
    Answer third = client().get("/v1/leaderboards/TotalScore", s.token);
    EXPECT_EQ(third.status, 429);
    EXPECT_EQ(third.headers.count("Retry-After"), 1u);
    EXPECT_EQ(client().get("/v1/leaderboards/TotalScore", "forgedforgedforgedforged").status, 401);
}

TEST_P(Http, CallsWithoutALiveTokenAreLimitedPerAddress)
{
    sr_server::ServerConfig limited = config(url_);
    limited.rateLimits = {0, 0, 4};
    restart(limited);
    Session s = client().login("device-0123456789abcdef");
    const std::string call = "GET /v1/user-data HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    const std::string forged = call + "Authorization: Bearer forgedforgedforgedforged\r\n\r\n";
    EXPECT_EQ(rawExchange(server_->port(), call + "Authorization: Bearer " + s.token + "\r\n\r\n", "127.0.0.4").first,
              200);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rawExchange(server_->port(), forged, "127.0.0.4").first, 401) << i;
    auto [status, body] = rawExchange(server_->port(), forged, "127.0.0.4");
    EXPECT_EQ(status, 429);
    EXPECT_EQ(body["error"], "rate_limited");
    EXPECT_EQ(rawExchange(server_->port(), call + "\r\n", "127.0.0.4").first, 429); // no token at all
    EXPECT_EQ(rawExchange(server_->port(), forged, "127.0.0.5").first, 401);       // another address
    // A session already checked still works from there; health never needs a token.
    EXPECT_EQ(rawExchange(server_->port(), call + "Authorization: Bearer " + s.token + "\r\n\r\n", "127.0.0.4").first,
              200);
    EXPECT_EQ(rawExchange(server_->port(), "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
                          "127.0.0.4")
                  .first,
              200);
    clock_.jump(15);
    EXPECT_EQ(rawExchange(server_->port(), forged, "127.0.0.4").first, 401);
}

// Behind a proxy every player arrives from the proxy's address: the limits
// follow the client the proxy names, and only a trusted proxy may name one.
TEST_P(Http, LoginLimitsFollowTheClientATrustedProxyNames)
{
    sr_server::ServerConfig proxied = config(url_);
    proxied.rateLimits = {1, 0, 0};
    proxied.trustedProxies = {"127.0.0.9"};
    restart(proxied);
    int device = 0;
    auto login = [&](const char* from, const std::string& before, const std::string& fields = "") {
        const std::string id = "proxied-device-" + std::to_string(1000000 + device++);
        return rawExchange(server_->port(), before + request("POST /v1/auth/device HTTP/1.1" + fields, loginBody("", id)),
                           from)
            .first;
    };
    const std::string forwarded = "\r\nX-Forwarded-For: ";
    EXPECT_EQ(login("127.0.0.9", "", forwarded + "203.0.113.1"), 200);
    EXPECT_EQ(login("127.0.0.9", "", forwarded + "203.0.113.1"), 429);
    EXPECT_EQ(login("127.0.0.9", "", forwarded + "203.0.113.2"), 200);
    EXPECT_EQ(login("127.0.0.9", "PROXY TCP4 198.51.100.1 127.0.0.1 5000 80\r\n"), 200);
    EXPECT_EQ(login("127.0.0.9", "PROXY TCP4 198.51.100.1 127.0.0.1 5001 80\r\n"), 429);
    EXPECT_EQ(login("127.0.0.9", "PROXY TCP6 2001:db8::7 ::1 5002 80\r\n"), 200);
    EXPECT_EQ(login("127.0.0.9", "PROXY TCP4 198.51.100.x 127.0.0.1 5000 80\r\n"), 400);
    // From anyone else the field is only text and the line is not HTTP.
    EXPECT_EQ(login("127.0.0.10", "", forwarded + "203.0.113.3"), 200);
    EXPECT_EQ(login("127.0.0.10", "", forwarded + "203.0.113.4"), 429);
    EXPECT_EQ(login("127.0.0.11", "PROXY TCP4 198.51.100.3 127.0.0.1 5000 80\r\n"), 400);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Http, ::testing::Values("sqlite"), storeName);

} // namespace
