/*
 * Accepts connections on the first lane's strand, spreads them in turn over I/O contexts of one
 * thread each, and runs whole requests on a handler pool, whose replies go back through the
 * connection's callback. live lists admitted connections by raw pointer with a weak reference; a
 * connection's destructor removes it through host.ended, which is how stop learns that they are
 * gone. mutex guards live and stopping, so no connection is registered after stop has swept the
 * list. The constructor listens before it starts the I/O threads; stop ends connections and
 * acceptor first, then lanes, then handlers.
 */
#include "http_server.h"

#include "address_slots.h"
#include "client_address.h"
#include "http_connection.h"
#include "sr_wire/wire.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

namespace sr_server {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

constexpr int kListenBacklog = 1024; // bursts of new players connect at once
constexpr auto kAcceptRetry = std::chrono::milliseconds(50);
constexpr auto kStopPatience = std::chrono::seconds(10);

// A positive wish wins, else the fallback, and never below 1: threadsOr(0, 8) is 8, and
// threadsOr(0, 0) is 1, as when the core count is unknown and reported as 0.
int threadsOr(int wanted, int fallback) { return std::max(1, wanted > 0 ? wanted : fallback); }

std::string addressText(const net::ip::address& address)
{
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace

struct HttpServer::Impl {
    Impl(const HttpServerConfig& config, HttpHandler handler, MemoryHandler fromMemory);

    void accept();
    void admit(tcp::socket socket);
    Reply answer(const HttpRequest& request) const;
    void stop();

    HttpHandler handler;
    AddressSlots slots;
    ConnectionHost host;
    std::mutex mutex;
    std::condition_variable allEnded;
    // Weak, so the list never keeps a connection alive; its own pending handlers do that.
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> live;
    bool stopping = false;
    bool stopped = false;

    // One I/O context a thread, each connection on one of them from accept to
    // close: its handlers never wake another thread, nor wait for one.
    struct IoLane {
        net::io_context io{1};
        // Keeps run() from returning while the lane has no connections.
        net::executor_work_guard<net::io_context::executor_type> work{net::make_work_guard(io)};
    };
    net::io_context& nextLane();

    // Declared last so they go first: connections still queued in the I/O
    // contexts end before the registry above.
    std::vector<std::unique_ptr<IoLane>> lanes;
    std::size_t nextLaneIndex = 0; // the acceptor's, on its strand
    tcp::acceptor acceptor;
    net::steady_timer acceptRetry;
    int port = 0;
    std::vector<std::thread> ioThreads;
    net::thread_pool handlers;
};

// Lanes laid out before the acceptor that sits on the first of them.
static std::vector<std::unique_ptr<HttpServer::Impl::IoLane>> makeLanes(int count)
{
    std::vector<std::unique_ptr<HttpServer::Impl::IoLane>> lanes;
    for (int i = 0; i < count; ++i) lanes.push_back(std::make_unique<HttpServer::Impl::IoLane>());
    return lanes;
}

HttpServer::Impl::Impl(const HttpServerConfig& config, HttpHandler handler, MemoryHandler fromMemory)
    : handler(std::move(handler)), slots(config.limits.connectionsPerAddress),
      lanes(makeLanes(threadsOr(config.ioThreads, static_cast<int>(std::thread::hardware_concurrency())))),
      acceptor(net::make_strand(lanes.front()->io)), acceptRetry(acceptor.get_executor()),
      handlers(static_cast<size_t>(threadsOr(config.handlerThreads, 16)))
{
    host.limits = config.limits;
    host.answerFromMemory = std::move(fromMemory);
    for (const auto& proxy : config.trustedProxies) {
        // Stored in canonical form because admit and the connection look addresses up by exact
        // text.
        auto address = canonicalAddress(proxy);
        if (!address) throw std::runtime_error("a trusted proxy is an IP address, not \"" + proxy + "\"");
        host.trustedProxies.insert(*address);
    }
    host.idleSeconds = std::max(1, config.idleSeconds);
    host.handle = [this](HttpRequest request, std::function<void(Reply)> done) {
        // Runs on a handler thread, so done is called there and the connection must bring the
        // reply back itself.
        net::post(handlers, [this, request = std::move(request), done = std::move(done)] { done(answer(request)); });
    };
    host.ended = [this](HttpConnection* connection) {
        // Runs inside a connection's destructor, so the last reference to a connection must not be
        // dropped while this mutex is held.
        std::lock_guard lock(mutex);
        live.erase(connection);
        if (live.empty()) allEnded.notify_all();
    };

    boost::system::error_code ec;
    tcp::resolver resolver(lanes.front()->io);
    auto found = resolver.resolve(config.host, std::to_string(config.port), ec);
    const std::string where = config.host + ":" + std::to_string(config.port);
    if (ec || found.empty()) throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
    const tcp::endpoint endpoint = found.begin()->endpoint();
    acceptor.open(endpoint.protocol(), ec);
    // The first failure is kept in ec and skips the remaining steps.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(kListenBacklog, ec);
    if (ec) throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
    // Read back from the socket, since a configured port of 0 lets the system choose one.
    port = acceptor.local_endpoint().port();

    // The first accept is queued before any I/O thread runs, so nextLaneIndex needs no lock here;
    // later calls come on the acceptor's strand.
    accept();
    for (auto& lane : lanes) ioThreads.emplace_back([&io = lane->io] { io.run(); });
}

net::io_context& HttpServer::Impl::nextLane()
{
    auto& lane = lanes[nextLaneIndex]->io;
    // With three lanes the order is 0, 1, 2, 0.
    nextLaneIndex = (nextLaneIndex + 1) % lanes.size();
    return lane;
}

void HttpServer::Impl::accept()
{
    // The new socket is bound to the chosen lane's strand, not the acceptor's, so its handlers run
    // on that lane's thread.
    acceptor.async_accept(net::make_strand(nextLane()), [this](boost::system::error_code ec, tcp::socket socket) {
        if (!acceptor.is_open()) return;
        if (!ec) {
            admit(std::move(socket));
            return accept();
        }
        // Out of descriptors, say: try again shortly rather than spin.
        acceptRetry.expires_after(kAcceptRetry);
        // The error is ignored: stop closes the acceptor before it cancels this timer, so a
        // cancelled wait finds it closed and ends the loop.
        acceptRetry.async_wait([this](boost::system::error_code) {
            if (acceptor.is_open()) accept();
        });
    });
}

void HttpServer::Impl::admit(tcp::socket socket)
{
    boost::system::error_code ec;
    const tcp::endpoint peer = socket.remote_endpoint(ec);
    if (ec) return;
    socket.set_option(tcp::no_delay(true), ec);
    const std::string address = addressText(peer.address());
    // A trusted proxy carries many clients: its own cap is the proxy's to keep.
    std::optional<AddressSlots::Slot> slot;
    if (host.trustedProxies.count(address)) slot.emplace(nullptr, address);
    else if (auto taken = slots.take(address)) slot.emplace(std::move(*taken));
    if (!slot) return; // that address holds its share: the socket closes here
    auto connection = std::make_shared<HttpConnection>(std::move(socket), std::move(*slot), host);
    {
        std::lock_guard lock(mutex);
        // The lock is released before connection is destroyed, so host.ended can take the mutex;
        // erasing an unlisted pointer does nothing.
        if (stopping) return;
        live[connection.get()] = connection;
    }
    connection->start();
}

Reply HttpServer::Impl::answer(const HttpRequest& request) const
{
    // Whatever the handler throws becomes a reply, so done is still called; the details go to
    // stderr and the client sees only a general message.
    try {
        return handler(request);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "request failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "request failed\n");
    }
    return errorReply(500, sr_wire::error::kInternal, "the server could not answer this request");
}

void HttpServer::Impl::stop()
{
    if (stopped) return;
    stopped = true;
    // Holds strong references outside the lock: if one turns out to be the last, its destructor
    // takes the mutex only after the sweep has let go.
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        for (auto& [raw, weak] : live)
            if (auto connection = weak.lock()) open.push_back(std::move(connection));
    }
    for (auto& connection : open) connection->closeWhenIdle();
    // Without this, our own references would keep live from emptying and the wait below would last
    // its full ten seconds.
    open.clear();
    // The acceptor and its timer are used on this strand, so they are closed there too.
    net::post(acceptor.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor.close(ignored);
        acceptRetry.cancel();
    });
    {
        std::unique_lock lock(mutex);
        allEnded.wait_for(lock, kStopPatience, [&] { return live.empty(); });
    }
    for (auto& lane : lanes) {
        lane->work.reset();
        // Makes run() return even if connections outlasted the wait, so the joins below can
        // finish.
        lane->io.stop();
    }
    for (auto& thread : ioThreads) thread.join();
    // Waits for handler jobs already queued, which still use this object.
    handlers.join();
}

HttpServer::HttpServer(const HttpServerConfig& config, HttpHandler handler, MemoryHandler fromMemory)
    : impl_(std::make_unique<Impl>(config, std::move(handler), std::move(fromMemory)))
{
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::port() const { return impl_->port; }

void HttpServer::stop() { impl_->stop(); }

} // namespace sr_server
