/*
 * Speaks HTTP over plain sockets, so a test controls each byte sent. rawExchange chains the
 * helpers: connect, write, read until close or silence, then split the first reply into status and
 * JSON. Tests that need several writes or replies on one connection can call the steps themselves,
 * and then they own the descriptor.
 */
#include "raw_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sr_test {

int connectTo(int port, const char* from)
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Binding with port 0 fixes only the source address, so the server sees this client as coming
    // from there.
    if (from) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        inet_pton(AF_INET, from, &local.sin_addr);
        if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            close(fd);
            return -1;
        }
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

std::string readAll(int fd, int silenceMs)
{
    std::string reply;
    char buffer[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, silenceMs) <= 0) break;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        reply.append(buffer, n);
    }
    return reply;
}

bool writeAll(int fd, const std::string& data)
{
    for (size_t sent = 0; sent < data.size();) {
        // MSG_NOSIGNAL turns a closed peer into a failed send; otherwise SIGPIPE could end the
        // test program. A short send just advances the offset.
        ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

std::pair<int, nlohmann::json> firstReply(const std::string& reply)
{
    // The prefix takes 9 characters and the status 3, hence at least 12.
    if (reply.size() < 12 || reply.rfind("HTTP/1.1 ", 0) != 0) return {0, nullptr};
    size_t bodyAt = reply.find("\r\n\r\n");
    if (bodyAt == std::string::npos) return {0, nullptr};
    // Content-Length is not consulted: the next status line, if present, ends the body. With the
    // blank line at 40 and the next reply at 60, the body is 60 - 40 - 4 = 16 bytes.
    size_t bodyEnd = reply.find("HTTP/1.1", bodyAt);
    std::string body = reply.substr(bodyAt + 4, bodyEnd == std::string::npos ? std::string::npos : bodyEnd - bodyAt - 4);
    return {std::stoi(reply.substr(9, 3)), nlohmann::json::parse(body, nullptr, false)};
}

std::pair<int, nlohmann::json> rawExchange(int port, const std::string& request, const char* from)
{
    int fd = connectTo(port, from);
    if (fd < 0) return {0, nullptr};
    writeAll(fd, request);
    std::string reply = readAll(fd);
    close(fd);
    return firstReply(reply);
}

std::string request(const std::string& head, const std::string& body)
{
    return head + "\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

} // namespace sr_test
