/*
 * Carries one client connection as a chain of asynchronous steps: an optional PROXY line, a wait
 * for the first byte, head, body, answer, then back to the wait or on to a drained close. Each
 * pending step holds a shared pointer to the connection, so the object lives while something is
 * outstanding, and its destructor tells the host it ended. Each stage sets its own deadline on the
 * stream, replacing the last one. state_ decides whether closeWhenIdle may close at once and
 * whether a late reply is still written. Bytes read past one message stay in buffer_ for the next.
 */
#include "http_connection.h"

#include "ascii.h"
#include "body_encoding.h"
#include "request_head.h"
#include "request_target.h"
#include "sr_wire/wire.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <chrono>

namespace sr_server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kReadPiece = 4096;
// Room for a whole head and the start of what follows it.
constexpr std::size_t kBufferBytes = kMaxHeadBytes + 2 * kReadPiece;
// After a refusal the rest of a request is read and dropped for a moment, so
// the peer reads the refusal before the socket closes instead of a reset.
constexpr auto kDrainTime = std::chrono::seconds(1);
// 1048576 bytes; the count is checked after each read, so the last piece may run past it.
constexpr std::size_t kMaxDrainBytes = 1 << 20;

std::string_view view(beast::string_view text) { return {text.data(), text.size()}; }
std::string text(beast::string_view view) { return std::string(view.data(), view.size()); }

Reply unreadableBody() { return errorReply(400, sr_wire::error::kBadRequest, "the request body could not be read"); }

Reply bodyTooLarge() { return errorReply(413, sr_wire::error::kTooLarge, "a request body is at most 8192 bytes"); }

} // namespace

// fromTrustedProxy_ asks slot_, not the moved-from parameter; this works because slot_ is
// declared, and so initialized, earlier.
HttpConnection::HttpConnection(tcp::socket socket, AddressSlots::Slot slot, ConnectionHost& host)
    : stream_(std::move(socket)), slot_(std::move(slot)), host_(host), buffer_(kBufferBytes),
      fromTrustedProxy_(host.trustedProxies.count(slot_.address()) > 0)
{
}

HttpConnection::~HttpConnection() { host_.ended(this); }

void HttpConnection::start()
{
    // Moves onto the connection's executor before touching its state. shared_from_this needs the
    // object to be owned by a shared_ptr already.
    net::dispatch(stream_.get_executor(), [self = shared_from_this()] {
        if (self->fromTrustedProxy_) return self->readProxyLine();
        self->awaitRequest();
    });
}

// A trusted proxy may open with a PROXY line naming the client; whatever else
// it sends first is the first request, left in the buffer for the parser.
void HttpConnection::readProxyLine()
{
    // The deadline is set once for the whole line; the repeated reads in lookForProxyLine do not
    // extend it, so a trickle of bytes cannot hold the connection open.
    state_ = State::Reading;
    stream_.expires_after(std::chrono::seconds(host_.limits.headSeconds));
    lookForProxyLine();
}

void HttpConnection::lookForProxyLine()
{
    constexpr std::string_view kOpening = "PROXY ";
    const std::string_view seen(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    const std::string_view start = seen.substr(0, std::min(seen.size(), kOpening.size()));
    // Compares only as many bytes as have arrived: "PRO" may still become a PROXY line and reads
    // on, while "PO" of a POST differs from "PR" and goes to the parser with nothing consumed.
    if (!seen.empty() && kOpening.substr(0, start.size()) != start) return awaitRequest();
    if (const auto end = seen.find("\r\n"); end != std::string_view::npos) {
        ProxyLine proxy = parseProxyLine(seen.substr(0, end + 2));
        if (!proxy.valid) return refuse(errorReply(400, sr_wire::error::kBadRequest, "the PROXY line could not be read"));
        proxiedClient_ = std::move(proxy.source);
        buffer_.consume(end + 2);
        return awaitRequest();
    }
    // No line end within the longest line allowed, so more reading could not make it valid.
    if (seen.size() > kMaxProxyLineBytes)
        return refuse(errorReply(400, sr_wire::error::kBadRequest, "the PROXY line could not be read"));
    stream_.async_read_some(buffer_.prepare(kReadPiece), [self = shared_from_this()](beast::error_code ec, size_t n) {
        if (ec) return self->close();
        self->buffer_.commit(n);
        self->lookForProxyLine();
    });
}

void HttpConnection::closeWhenIdle()
{
    // Posted because stopping_ and state_ are touched only on the connection's executor. If a
    // reply is under way, the flag makes answer or awaitRequest end the connection afterwards.
    net::post(stream_.get_executor(), [self = shared_from_this()] {
        self->stopping_ = true;
        if (self->state_ != State::Answering) self->close();
    });
}

// Tells a peer that left, a deadline that passed or a cancelled read from a malformed message: the
// first kinds just close, the last gets a refusal.
bool HttpConnection::endsQuietly(beast::error_code ec) const
{
    return state_ == State::Closed || ec == beast::error::timeout || ec == net::error::operation_aborted ||
           ec == http::error::end_of_stream || ec == http::error::partial_message || ec == net::error::eof ||
           ec == net::error::connection_reset || ec == net::error::broken_pipe;
}

// An idle keep-alive connection waits for its next request's first byte; the
// head's deadline runs from there.
void HttpConnection::awaitRequest()
{
    // Catches a stop that arrived while the previous reply was being written.
    if (stopping_) return close();
    state_ = State::Waiting;
    request_ = {};
    // A Beast parser reads a single message, so each request gets a new one.
    head_.emplace();
    head_->header_limit(kMaxHeadBytes);
    body_.reset();
    // A client may send its next request before the last reply; those bytes are already here, and
    // waiting on the socket for more could stall until the idle deadline.
    if (buffer_.size() > 0) return readHead();
    stream_.expires_after(std::chrono::seconds(host_.idleSeconds));
    stream_.async_read_some(buffer_.prepare(kReadPiece), [self = shared_from_this()](beast::error_code ec, size_t n) {
        if (ec) return self->close();
        self->buffer_.commit(n);
        self->readHead();
    });
}

void HttpConnection::readHead()
{
    state_ = State::Reading;
    stream_.expires_after(std::chrono::seconds(host_.limits.headSeconds));
    http::async_read_header(stream_, buffer_, *head_,
                            [self = shared_from_this()](beast::error_code ec, size_t) { self->onHead(ec); });
}

void HttpConnection::onHead(beast::error_code ec)
{
    if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
        return refuse(refusalOfUnreadableHead(true));
    if (ec == http::error::body_limit) return refuse(bodyTooLarge()); // from its Content-Length
    if (ec) return endsQuietly(ec) ? close() : refuse(refusalOfUnreadableHead(false));
    const auto& head = head_->get();
    if (auto refusal = refusalOfHead(head)) return refuse(std::move(*refusal));

    RequestTarget target = splitTarget(view(head.target()));
    // The body stays empty until handle fills it in. Everything taken from the head is copied,
    // since the parser that owns it is moved away below.
    request_ = {text(head.method_string()), std::move(target.path), std::move(target.query),
                text(head[http::field::authorization]), {}, clientOf(head)};
    contentEncoding_ = text(head[http::field::content_encoding]);
    keepAlive_ = head.keep_alive();
    // No body follows, so the body stage and its deadline are skipped.
    if (head_->is_done()) return handle({});

    const bool continueFirst = sameToken(view(head[http::field::expect]), "100-continue");
    // Continues the same message with a parser that stores a body; head must not be read after
    // this, which is why the Expect field was checked first.
    body_.emplace(std::move(*head_));
    body_->body_limit(sr_wire::limit::kBodyBytes);
    if (!continueFirst) return readBody();
    // The client waits for this before it sends the body.
    auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    stream_.expires_after(std::chrono::seconds(host_.limits.writeSeconds));
    // The handler holds proceed too, because the message must outlive the asynchronous write.
    http::async_write(stream_, *proceed, [self = shared_from_this(), proceed](beast::error_code ec, size_t) {
        if (ec) return self->close();
        self->readBody();
    });
}

std::string HttpConnection::clientOf(const RequestHead& head) const
{
    // The PROXY line wins over X-Forwarded-For, and that field counts only from a trusted proxy;
    // otherwise a client could name any address it liked.
    if (!proxiedClient_.empty()) return proxiedClient_;
    const auto fields = head.equal_range("X-Forwarded-For");
    if (!fromTrustedProxy_ || fields.first == fields.second) return slot_.address();
    // Repeated fields are joined in order into one list: "a" and "b, c" become "a,b, c".
    std::string forwardedFor;
    for (auto field = fields.first; field != fields.second; ++field)
        forwardedFor += (forwardedFor.empty() ? "" : ",") + text(field->value());
    return forwardedClient(forwardedFor, host_.trustedProxies, slot_.address());
}

void HttpConnection::readBody()
{
    stream_.expires_after(std::chrono::seconds(host_.limits.bodySeconds));
    http::async_read(stream_, buffer_, *body_,
                     [self = shared_from_this()](beast::error_code ec, size_t) { self->onBody(ec); });
}

void HttpConnection::onBody(beast::error_code ec)
{
    if (ec == http::error::body_limit) return refuse(bodyTooLarge());
    if (ec) return endsQuietly(ec) ? close() : refuse(unreadableBody());
    handle(std::move(body_->get().body()));
}

void HttpConnection::handle(std::string body)
{
    // The limit is applied again to the decoded text, since a small compressed body can unpack to
    // far more than was sent.
    DecodedBody decoded = decodeBody(contentEncoding_, std::move(body), sr_wire::limit::kBodyBytes);
    if (decoded.outcome == DecodedBody::Outcome::TooLarge) return refuse(bodyTooLarge());
    if (decoded.outcome == DecodedBody::Outcome::Malformed) return refuse(unreadableBody());
    request_.body = std::move(decoded.text);
    // Set before either way of answering, so that closeWhenIdle leaves the connection open for its
    // reply.
    state_ = State::Answering;
    // A kept page costs less than the trip to a handler thread and back.
    if (host_.answerFromMemory) {
        if (auto reply = host_.answerFromMemory(request_)) return answer(std::move(*reply), keepAlive_);
    }
    host_.handle(std::move(request_), [self = shared_from_this()](Reply reply) {
        // The reply may come on any thread, so it is posted back to the connection's executor,
        // where answer may use the stream and state_.
        net::post(self->stream_.get_executor(), [self, reply = std::move(reply)]() mutable {
            self->answer(std::move(reply), self->keepAlive_);
        });
    });
}

void HttpConnection::answer(Reply reply, bool keepAlive)
{
    // The connection may have been closed while the handler worked; its reply is then dropped.
    if (state_ == State::Closed) return;
    state_ = State::Answering;
    keepAlive_ = keepAlive && !stopping_;
    const bool headOnly = request_.method == "HEAD";
    response_ = {};
    response_.version(11);
    response_.result(static_cast<unsigned>(reply.status));
    response_.set(http::field::content_type, "application/json");
    // Set after the content type, so a reply can replace that default with its own.
    for (const auto& [name, value] : reply.headers) response_.set(name, value);
    response_.keep_alive(keepAlive_);
    response_.body() = std::move(reply.body);
    // Takes Content-Length from the body, so it has to run before a HEAD reply's body is cleared.
    response_.prepare_payload();
    if (headOnly) response_.body().clear(); // the length stays as a GET's
    stream_.expires_after(std::chrono::seconds(host_.limits.writeSeconds));
    http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, size_t) {
        if (ec) return self->close();
        if (self->keepAlive_) return self->awaitRequest();
        self->closeGently();
    });
}

void HttpConnection::closeGently()
{
    state_ = State::Closing;
    beast::error_code ignored;
    // Ends only the sending side: the peer sees the end of the reply while its remaining bytes can
    // still be read.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    if (stopping_) return close();
    // One deadline for the whole drain, not renewed by each read; together with the byte count it
    // bounds how long a sender can keep the socket.
    stream_.expires_after(kDrainTime);
    drain();
}

void HttpConnection::drain()
{
    // Drops what was read, so the buffer never grows towards its fixed maximum.
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(kReadPiece), [self = shared_from_this()](beast::error_code ec, size_t n) {
        self->drained_ += n;
        if (ec || self->drained_ > kMaxDrainBytes) return self->close();
        self->drain();
    });
}

void HttpConnection::close()
{
    // Closing cancels the pending operation, whose handler then calls close again with an error;
    // this makes the second call do nothing.
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
}

} // namespace sr_server
