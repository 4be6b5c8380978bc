// Requests written byte for byte on sockets of the test's own, for what a
// well-behaved client library would never send.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace sr_test {

// A connection to the loopback port from the given loopback address (every
// 127.x.y.z is this machine); -1 when it cannot be made.
int connectTo(int port, const char* from = nullptr);

// Everything the peer sends until it closes or stays silent for silenceMs.
std::string readAll(int fd, int silenceMs = 5000);

// Writes all of data; false when the peer stopped taking it.
bool writeAll(int fd, const std::string& data);

// The status and JSON body of the first reply in raw reply text (0 and null when there is none).
std::pair<int, nlohmann::json> firstReply(const std::string& reply);

// Sends raw request bytes on a connection of its own; the reply's status and body.
std::pair<int, nlohmann::json> rawExchange(int port, const std::string& request, const char* from = nullptr);

// A request with a Content-Length body; head is the request line and any fields.
std::string request(const std::string& head, const std::string& body);

} // namespace sr_test
