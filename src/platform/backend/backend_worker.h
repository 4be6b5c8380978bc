#pragma once
// The backend's worker thread: a FIFO of calls, sent one after another over
// one link. Each reply goes back to the main thread through the post
// function, so every reply handler runs on the main thread between frames and
// the frame never waits on the network. Every call ends by its deadline, and
// stopping never waits for the server: the call in flight is given up.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/backend/http_exchange.h"

namespace sr {

class BackendWorker {
public:
    using Post = std::function<void(std::function<void()>)>;
    using Replied = std::function<void(const HttpReply&)>;

    BackendWorker(HttpLink link, Post post);
    // Drops what is queued and gives up the call in flight; no handler runs.
    ~BackendWorker();
    BackendWorker(const BackendWorker&) = delete;
    BackendWorker& operator=(const BackendWorker&) = delete;

    // Main thread: queue a call; replied runs on the main thread later.
    void submit(HttpCall call, Replied replied);
    // Main thread: calls submitted whose reply handler has not run yet.
    int outstanding() const { return *outstanding_; }
    // Main thread, before the link is replaced: what is queued fails with why
    // and the call in flight is given up (or ends, if it cannot be); their
    // handlers still run.
    void failPending(const std::string& why);
    // Blocks until every submitted call has its reply posted, or seconds pass.
    bool waitAnswered(double seconds);
    // The same, giving up only when no call is answered for stallSeconds:
    // a queue of calls that each end by their deadline is always waited out.
    bool waitAnsweredEach(double stallSeconds);

private:
    struct Job {
        HttpCall call;
        Replied replied;
    };
    void run();
    bool idle() const { return queue_.empty() && !busy_; }
    void postReply(Replied replied, HttpReply reply);

    HttpLink link_;
    Post post_;
    // Shared with posted replies, which may run after a reconnect replaced this worker.
    std::shared_ptr<int> outstanding_ = std::make_shared<int>(0);
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable answered_;
    std::deque<Job> queue_;
    long answeredCount_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool silent_ = false; // being destroyed: nothing more is posted
    std::thread thread_;
};

} // namespace sr
