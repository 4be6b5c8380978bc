#pragma once
// The backend's worker thread: a FIFO of calls, sent one after another over
// one exchange. Each reply goes back to the main thread through the post
// function, so every reply handler runs on the main thread between frames and
// the frame never waits on the network.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/backend/http_exchange.h"

namespace sr {

class BackendWorker {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Replied = std::function<void(const HttpReply&)>;

    BackendWorker(HttpExchange exchange, Post post);
    ~BackendWorker(); // drops what is queued, waits for the call in flight
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    // Main thread: queue a call; replied runs on the main thread later.
    void submit(HttpCall call, Replied replied);
    // Main thread: calls submitted whose reply handler has not run yet.
    int outstanding() const { return *outstanding_; }
    // Blocks until every submitted call has its reply posted, or seconds pass.
    bool waitAnswered(double seconds);

private:
    struct Job {
        HttpCall call;
        Replied replied;
    };
    void run();

    HttpExchange exchange_;
    Post post_;
    // Shared with posted replies, which may run after a reconnect replaced this worker.
    std::shared_ptr<int> outstanding_ = std::make_shared<int>(0);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace sr
