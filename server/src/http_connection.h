// One client connection: waits for a request, reads its head under a deadline,
// checks it, reads its body under another, hands the whole request on and
// writes the reply; then waits for the next or closes. Everything it does runs
// on its own strand of the I/O threads.
#pragma once

#include "address_slots.h"
#include "client_address.h"
#include "http_request.h"
#include "reply.h"
#include "request_head.h"
#include "sr_server/server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace sr_server {

class HttpConnection;

// What a connection needs of the server that accepted it.
struct ConnectionHost {
    HttpLimits limits;
    int idleSeconds = 2;
    TrustedProxies trustedProxies;
    // Answers at once, on the I/O thread, what needs no store call; nothing otherwise.
    std::function<std::optional<Reply>(const HttpRequest&)> answerFromMemory;
    // Answers the request off the I/O threads; done may run on any thread.
    std::function<void(HttpRequest, std::function<void(Reply)> done)> handle;
    std::function<void(HttpConnection*)> ended; // from the connection's destructor
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, AddressSlots::Slot slot, ConnectionHost& host);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    void start();
    // From any thread: close now unless a request is being answered, then close after its reply.
    void closeWhenIdle();

private:
    enum class State { Waiting, Reading, Answering, Closing, Closed };

    void readProxyLine();
    void lookForProxyLine();
    void awaitRequest();
    void readHead();
    void onHead(boost::beast::error_code ec);
    void readBody();
    void onBody(boost::beast::error_code ec);
    void handle(std::string body);
    void answer(Reply reply, bool keepAlive);
    void refuse(Reply reply) { answer(std::move(reply), false); }
    void closeGently();
    void drain();
    void close();
    bool endsQuietly(boost::beast::error_code ec) const;
    std::string clientOf(const RequestHead& head) const;

    boost::beast::tcp_stream stream_;
    AddressSlots::Slot slot_;
    ConnectionHost& host_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> head_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> body_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    HttpRequest request_;
    std::string contentEncoding_;
    const bool fromTrustedProxy_;
    std::string proxiedClient_; // from the PROXY line
    State state_ = State::Waiting;
    bool keepAlive_ = false;
    bool stopping_ = false;
    std::size_t drained_ = 0;
};

} // namespace sr_server
