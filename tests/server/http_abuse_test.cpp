// What a hostile or careless client meets: framing a proxy could read another
// way, oversize heads and bodies, slow clients by the hundred, too many
// connections from one address, idle connections. Loopback only; each case
// stops by itself within seconds.
#include "raw_http.h"
#include "test_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

using nlohmann::json;
using namespace sr_test;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kHealth = "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";

// True when the peer closes (end of stream or reset) within ms, reading past anything it sends first.
bool closedByPeer(int fd, int ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (poll(&p, 1, std::max(left, 1)) <= 0) continue;
        if (read(fd, buffer, sizeof buffer) <= 0) return true;
    }
    return false;
}

size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

class Abuse : public ServerTest {};

TEST_P(Abuse, FramingThatAProxyCouldReadAnotherWayIsRefused)
{
    const int port = server_->port();
    const std::string chunk = "2\r\n{}\r\n0\r\n\r\n";
    struct Case {
        const char* what;
        std::string fields;
        std::string body;
    };
    const std::vector<Case> refused = {
        {"two equal lengths", "Content-Length: 2\r\nContent-Length: 2", "{}"},
        {"two lengths", "Content-Length: 2\r\nContent-Length: 5", "{}"},
        {"a list of lengths", "Content-Length: 2, 2", "{}"},
        {"a signed length", "Content-Length: +2", "{}"},
        {"a negative length", "Content-Length: -2", "{}"},
        {"a hexadecimal length", "Content-Length: 0x2", "{}"},
        {"an unknown coding with a length", "Transfer-Encoding: xchunked\r\nContent-Length: 2", "{}"},
        {"a length with an unknown coding", "Content-Length: 2\r\nTransfer-Encoding: xchunked", "{}"},
        {"a list of codings", "Transfer-Encoding: gzip, chunked", chunk},
        {"chunked twice", "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked", chunk},
        {"chunked with a length", "Transfer-Encoding: chunked\r\nContent-Length: 2", chunk},
        {"identity", "Transfer-Encoding: identity", "{}"},
    };
    const std::string line = "POST /v1/stats HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
    for (const auto& c : refused) {
        auto [status, body] = rawExchange(port, line + c.fields + "\r\n\r\n" + c.body);
        EXPECT_EQ(status, 400) << c.what;
        EXPECT_EQ(body["error"], "bad_request") << c.what;
    }
    // Plain framing reaches the handler, which wants a token.
    EXPECT_EQ(rawExchange(port, line + "Content-Length: 2\r\n\r\n{}").first, 401);
    EXPECT_EQ(rawExchange(port, line + "Transfer-Encoding: Chunked\r\n\r\n" + chunk).first, 401);

    // Two requests in one write get two replies, in order.
    int fd = connectTo(port);
    ASSERT_GE(fd, 0);
    writeAll(fd, "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\nGET /v1/nothing HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const std::string replies = readAll(fd);
    close(fd);
    EXPECT_EQ(replies.rfind("HTTP/1.1 200", 0), 0u) << replies;
    EXPECT_NE(replies.find("HTTP/1.1 404"), std::string::npos) << replies;
}

TEST_P(Abuse, AHeadIsAtMostEightKilobytesAndSixtyFourFields)
{
    const int port = server_->port();
    auto withFields = [](int count, size_t padding = 1) {
        std::string head = "GET /v1/health HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
        for (int i = 2; i < count; ++i) head += "X-Field-" + std::to_string(i) + ": " + std::string(padding, 'v') + "\r\n";
        return head + "\r\n";
    };
    EXPECT_EQ(rawExchange(port, withFields(64)).first, 200);
    auto [status, body] = rawExchange(port, withFields(65));
    EXPECT_EQ(status, 431);
    EXPECT_EQ(body["error"], "too_large");
    EXPECT_EQ(rawExchange(port, withFields(3, 9000)).first, 431);
}

TEST_P(Abuse, AHundredMegabyteHeadIsCutAtTheLimitAndMemoryStaysBounded)
{
    constexpr size_t kHeadBytes = 100u << 20;
    constexpr int kSenders = 4;
    const size_t before = residentBytes();
    std::vector<std::thread> senders;
    std::vector<int> statuses(kSenders, 0);
    std::vector<size_t> sent(kSenders, 0);
    for (int i = 0; i < kSenders; ++i)
        senders.emplace_back([&, i] {
            int fd = connectTo(server_->port());
            if (fd < 0) return;
            std::thread reader([&, fd] { statuses[i] = firstReply(readAll(fd)).first; });
            std::string piece = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Big: ";
            piece.resize(64 * 1024, 'a');
            while (sent[i] < kHeadBytes && writeAll(fd, piece)) sent[i] += piece.size();
            shutdown(fd, SHUT_WR);
            reader.join();
            close(fd);
        });
    for (auto& s : senders) s.join();
    const size_t grown = residentBytes() - std::min(before, residentBytes());
    for (int i = 0; i < kSenders; ++i) {
        EXPECT_EQ(statuses[i], 431) << i;
        EXPECT_LT(sent[i], kHeadBytes) << "the server read the whole head of sender " << i;
    }
    EXPECT_LT(grown, size_t{64} << 20) << "resident memory grew by " << (grown >> 20) << " MiB";
    EXPECT_EQ(rawExchange(server_->port(), kHealth).first, 200);
}

TEST_P(Abuse, ATenGigabyteBodyIsRefusedFromItsLengthBeforeAByteIsRead)
{
    Session s = client().login("device-0123456789abcdef");
    const auto start = Clock::now();
    int fd = connectTo(server_->port());
    ASSERT_GE(fd, 0);
    writeAll(fd, "PUT /v1/user-data/GameData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + s.token +
                     "\r\nContent-Length: 10737418240\r\n\r\n" + std::string(64 * 1024, '{'));
    auto [status, body] = firstReply(readAll(fd));
    close(fd);
    EXPECT_EQ(status, 413);
    EXPECT_EQ(body["error"], "too_large");
    EXPECT_LT(milliseconds(Clock::now() - start), 2000.0);
}

// The old server held a thread per connection: 20 of these took it down.
TEST_P(Abuse, TwoHundredSlowClientsLeaveHealthFastAndAreCutAtTheirDeadline)
{
    sr_server::ServerConfig slowDeadlines = config(url_);
    slowDeadlines.http.headSeconds = 4;
    slowDeadlines.http.bodySeconds = 4;
    restart(slowDeadlines);
    const int port = server_->port();
    Session s = client().login("device-0123456789abcdef");

    constexpr int kSlow = 200;
    const std::string slowHead = "GET /v1/health HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(64, 'p') + "\r\n\r\n";
    const std::string slowBodyHead = "PUT /v1/user-data/GameData HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
                                     s.token + "\r\nContent-Length: 100\r\n\r\n";
    const auto start = Clock::now();
    std::vector<int> slow;
    for (int i = 0; i < kSlow; ++i) {
        const std::string from = "127.0.1." + std::to_string(1 + i % 4);
        int fd = connectTo(port, from.c_str());
        ASSERT_GE(fd, 0) << i;
        if (i % 2) writeAll(fd, slowBodyHead); // half trickle a body, half a head
        slow.push_back(fd);
    }
    std::atomic<bool> trickling{true};
    std::thread trickler([&] {
        for (size_t k = 0; trickling; ++k) {
            for (int fd : slow) send(fd, &slowHead[k % slowHead.size()], 1, MSG_NOSIGNAL);
            for (int t = 0; t < 10 && trickling; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    std::vector<double> latencies;
    while (Clock::now() - start < std::chrono::seconds(3)) {
        const auto t0 = Clock::now();
        auto [status, body] = rawExchange(port, kHealth);
        latencies.push_back(milliseconds(Clock::now() - t0));
        EXPECT_EQ(status, 200);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[latencies.size() * 99 / 100];
    std::printf("health beside %d slow connections: %zu checks, p50 %.2f ms, p99 %.2f ms, worst %.2f ms\n", kSlow,
                latencies.size(), latencies[latencies.size() / 2], p99, latencies.back());
    RecordProperty("health_p99_ms", std::to_string(p99));
    EXPECT_LT(latencies.back(), 2000.0);

    // Past their deadline every slow connection is closed, still trickling.
    int closed = 0;
    for (int fd : slow) closed += closedByPeer(fd, 4000) ? 1 : 0;
    trickling = false;
    trickler.join();
    for (int fd : slow) close(fd);
    EXPECT_EQ(closed, kSlow);
}

TEST_P(Abuse, OneAddressHoldsAtMostItsShareOfConnections)
{
    sr_server::ServerConfig capped = config(url_);
    capped.http.connectionsPerAddress = 3;
    restart(capped);
    const int port = server_->port();
    std::vector<int> held;
    for (int i = 0; i < 3; ++i) held.push_back(connectTo(port, "127.0.0.7"));
    // The server has taken all three once a request on the last is answered.
    writeAll(held.back(), "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_NE(readAll(held.back(), 500).find("200 OK"), std::string::npos);

    int fourth = connectTo(port, "127.0.0.7");
    EXPECT_TRUE(closedByPeer(fourth, 2000));
    close(fourth);
    EXPECT_EQ(rawExchange(port, kHealth, "127.0.0.8").first, 200);

    close(held.front());
    int answered = 0;
    for (int attempt = 0; attempt < 20 && answered != 200; ++attempt) {
        answered = rawExchange(port, kHealth, "127.0.0.7").first;
        if (answered != 200) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(answered, 200);
    for (size_t i = 1; i < held.size(); ++i) close(held[i]);
}

TEST_P(Abuse, AnIdleKeepAliveConnectionIsClosed)
{
    int fd = connectTo(server_->port());
    ASSERT_GE(fd, 0);
    writeAll(fd, "GET /v1/health HTTP/1.1\r\nHost: x\r\n\r\n");
    const std::string reply = readAll(fd, 500);
    EXPECT_EQ(firstReply(reply).first, 200);
    EXPECT_TRUE(closedByPeer(fd, 5000)); // after keepAliveSeconds of silence
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, Abuse, ::testing::Values("sqlite"), storeName);

} // namespace
