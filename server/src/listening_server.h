// The HTTP library's server with a listen backlog that fits bursts of connects:
// the packaged library listens with a backlog of 5, and a burst of new players
// then sees refused or stalled connects.
#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace sr_server {

class ListeningServer : public httplib::Server {
public:
    static constexpr int kListenBacklog = 1024;
    // Call after binding, before listening.
    bool widenBacklog() { return ::listen(svr_sock_, kListenBacklog) == 0; }
};

} // namespace sr_server
