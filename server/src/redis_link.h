// One connection to Redis over hiredis, reopened after a failure.
#pragma once

#include <hiredis/hiredis.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace sr_server {

// Redis could not be reached, timed out or refused a command.
struct RedisDown : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RedisAddress {
    std::string host;
    int port = 6379;
    int database = 0;
    std::string password; // sent with AUTH when not empty; never printed
};

// "redis://HOST:PORT[/DB]"; throws std::invalid_argument otherwise.
RedisAddress parseRedisUrl(const std::string& url);

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using RedisReply = std::unique_ptr<redisReply, ReplyFree>;

class RedisLink {
public:
    explicit RedisLink(RedisAddress address) : address_(std::move(address)) {}
    ~RedisLink();
    RedisLink(const RedisLink&) = delete;
    RedisLink& operator=(const RedisLink&) = delete;

    // Sends every command before reading a reply: one round trip for all.
    std::vector<RedisReply> pipeline(const std::vector<std::vector<std::string>>& commands);
    RedisReply command(const std::vector<std::string>& args) { return std::move(pipeline({args}).front()); }

private:
    void open();
    void close();

    RedisAddress address_;
    redisContext* context_ = nullptr;
};

} // namespace sr_server
