/*
 * Parses a Redis URL and runs batches of commands over one blocking hiredis connection. The
 * connection opens at the first pipeline call, not in the constructor, and each open signs in and
 * selects the database before other commands go out. A failed open or a failed read of a reply
 * closes it and throws RedisDown, leaving context_ null so that the next call connects afresh.
 * Nothing here locks, so a link serves one caller at a time.
 */
#include "redis_link.h"

#include <charconv>
#include <sys/time.h>

namespace sr_server {

namespace {

// A Redis that is gone costs a read this long before it falls back to PostgreSQL.
constexpr timeval kConnectTimeout{0, 500000};
// Bounds each wait on the socket, so a stalled server ends in RedisDown.
constexpr timeval kCommandTimeout{1, 0};

int numberIn(const std::string& text, int lo, int hi, const std::string& url)
{
    int value = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so an empty port, "63x" or a slash with nothing after
    // it is refused.
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        throw std::invalid_argument("--redis takes redis://HOST:PORT[/DB], not " + url);
    return value;
}

} // namespace

RedisAddress parseRedisUrl(const std::string& url)
{
    const std::string scheme = "redis://";
    if (url.rfind(scheme, 0) != 0) throw std::invalid_argument("--redis takes redis://HOST:PORT[/DB], not " + url);
    std::string rest = url.substr(scheme.size());
    RedisAddress address;
    // The database comes off first, so the colon search sees only host and port: "cache:6380/2"
    // gives database 2, then port 6380, then host cache.
    if (auto slash = rest.find('/'); slash != std::string::npos) {
        address.database = numberIn(rest.substr(slash + 1), 0, 1000, url);
        rest.resize(slash);
    }
    if (auto colon = rest.rfind(':'); colon != std::string::npos) {
        address.port = numberIn(rest.substr(colon + 1), 1, 65535, url);
        rest.resize(colon);
    }
    if (rest.empty()) throw std::invalid_argument("--redis names no host: " + url);
    address.host = rest;
    return address;
}

RedisLink::~RedisLink() { close(); }

void RedisLink::close()
{
    if (context_) redisFree(context_);
    context_ = nullptr;
}

void RedisLink::open()
{
    context_ = redisConnectWithTimeout(address_.host.c_str(), address_.port, kConnectTimeout);
    if (!context_ || context_->err) {
        std::string why = context_ ? context_->errstr : "out of memory";
        close();
        throw RedisDown("Redis at " + address_.host + ":" + std::to_string(address_.port) + ": " + why);
    }
    redisSetTimeout(context_, kCommandTimeout);
    if (!address_.password.empty()) {
        // Sent before SELECT, which a server that wants a password refuses until then. %b takes a
        // length, so the password may hold any byte.
        RedisReply authed(static_cast<redisReply*>(redisCommand(context_, "AUTH %b", address_.password.data(),
                                                                 address_.password.size())));
        if (!authed || authed->type == REDIS_REPLY_ERROR) {
            close();
            throw RedisDown("Redis at " + address_.host + ":" + std::to_string(address_.port) +
                            " refused the password");
        }
    }
    // A new connection already starts in database 0.
    if (address_.database == 0) return;
    RedisReply selected(static_cast<redisReply*>(redisCommand(context_, "SELECT %d", address_.database)));
    if (!selected || selected->type == REDIS_REPLY_ERROR) {
        close();
        throw RedisDown("Redis refused database " + std::to_string(address_.database));
    }
}

std::vector<RedisReply> RedisLink::pipeline(const std::vector<std::vector<std::string>>& commands)
{
    if (!context_) open();
    for (const auto& args : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        // Only buffers a copy of the command, so argv and lengths may go; the first redisGetReply
        // sends the lot.
        redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data());
    }
    std::vector<RedisReply> replies;
    std::string refusal;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(context_, &raw) != REDIS_OK) {
            std::string why = context_->errstr;
            close(); // the stream is out of step now; the next call reconnects
            throw RedisDown("Redis: " + why);
        }
        RedisReply reply(static_cast<redisReply*>(raw));
        // The refusal is thrown after the loop, not here: replies left unread would be taken by
        // the next call for its own.
        if (reply->type == REDIS_REPLY_ERROR && refusal.empty()) refusal = std::string(reply->str, reply->len);
        replies.push_back(std::move(reply));
    }
    if (!refusal.empty()) throw RedisDown("Redis refused: " + refusal);
    return replies;
}

} // namespace sr_server
