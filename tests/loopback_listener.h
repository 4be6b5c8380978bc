#pragma once
// A server on a free loopback port that misbehaves as a test asks: it answers
// properly, sends its reply headers one line at a time, or never answers.
// Each connection is served on a thread of its own; stopping closes every
// socket, so nothing it does outlives the test.
#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sr::test {

class LoopbackConnection {
public:
    LoopbackConnection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}

    // One request's head and body; false when the peer closed or the listener stops.
    bool readRequest() {
        std::string head;
        char c;
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (::recv(fd_, &c, 1, 0) != 1) return false;
            head += c;
        }
        const auto at = head.find("Content-Length: ");
        std::size_t length = at == std::string::npos ? 0 : std::stoul(head.substr(at + 16));
        for (; length > 0; --length)
            if (::recv(fd_, &c, 1, 0) != 1) return false;
        return !stopping_;
    }
    bool send(const std::string& text) { return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size()); }
    // Waits, unless the listener stops first.
    bool pause(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until)
            if (stopping_) return false;
            else std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return !stopping_;
    }
    bool stopping() const { return stopping_; }

private:
    int fd_;
    const std::atomic<bool>& stopping_;
};

class LoopbackListener {
public:
    using Serve = std::function<void(LoopbackConnection&)>;

    explicit LoopbackListener(Serve serve) : serve_(std::move(serve)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listen_, 64);
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        accepting_ = std::thread([this] { acceptAll(); });
    }
    ~LoopbackListener() {
        stopping_ = true;
        ::shutdown(listen_, SHUT_RDWR);
        {
            std::lock_guard lock(mutex_);
            for (int fd : fds_) ::shutdown(fd, SHUT_RDWR);
        }
        accepting_.join();
        for (auto& t : serving_) t.join();
        for (int fd : fds_) ::close(fd);
        ::close(listen_);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int connections() const { return accepted_; }

    // A whole HTTP/1.1 reply with this JSON body.
    static std::string reply(const std::string& body, const std::string& status = "200 OK",
                             const std::string& headers = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n" + headers + "\r\n" + body;
    }
    // Serves: this reply to every request, after a delay, keeping the connection alive.
    static Serve answering(std::string text, double delay = 0) {
        return [text, delay](LoopbackConnection& c) {
            while (c.readRequest() && c.pause(delay) && c.send(text)) {}
        };
    }
    // The status line at once, then one more header line every interval, for ever.
    static Serve dribblingHeaders(double interval) {
        return [interval](LoopbackConnection& c) {
            if (!c.readRequest() || !c.send("HTTP/1.1 200 OK\r\n")) return;
            for (int n = 0; c.pause(interval) && c.send("X-Slow-" + std::to_string(n) + ": yes\r\n"); ++n) {}
        };
    }
    // Takes the request and says nothing until the listener stops.
    static Serve silent() {
        return [](LoopbackConnection& c) {
            c.readRequest();
            while (c.pause(0.05)) {}
        };
    }

private:
    void acceptAll() {
        for (;;) {
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0 || stopping_) {
                if (fd >= 0) ::close(fd);
                return;
            }
            std::lock_guard lock(mutex_);
            fds_.push_back(fd);
            ++accepted_;
            serving_.emplace_back([this, fd] {
                LoopbackConnection connection(fd, stopping_);
                serve_(connection);
            });
        }
    }

    Serve serve_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::list<int> fds_;
    std::list<std::thread> serving_;
    std::thread accepting_;
};

} // namespace sr::test
