#include "platform/backend/backend_worker.h"

#include <chrono>

namespace sr {

BackendWorker::BackendWorker(HttpLink link, Post post)
    : link_(std::move(link)), post_(std::move(post)), thread_([this] { run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        silent_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (link_.abort) link_.abort();
    thread_.join();
}

void BackendWorker::submit(HttpCall call, Replied replied) {
    ++*outstanding_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(call), std::move(replied)});
    }
    wake_.notify_one();
}

void BackendWorker::failPending(const std::string& why) {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    for (auto& job : queue_) postReply(std::move(job.replied), HttpReply{0, {}, why, 0.0});
    queue_.clear();
    wake_.notify_all();
    if (link_.abort) link_.abort();
    // Given up, the call in flight returns at once; its answer is posted before the worker goes.
    answered_.wait(lock, [this] { return !busy_; });
}

// Called with the lock held, so a destructor that has begun never sees a post after it.
void BackendWorker::postReply(Replied replied, HttpReply reply) {
    if (silent_) return;
    // A call counts as answered once its handler ran on the main thread.
    post_([count = outstanding_, replied = std::move(replied), reply = std::move(reply)] {
        --*count;
        replied(reply);
    });
}

bool BackendWorker::waitAnswered(double seconds) {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return idle(); });
}

bool BackendWorker::waitAnsweredEach(double stallSeconds) {
    std::unique_lock lock(mutex_);
    while (!idle()) {
        const long before = answeredCount_;
        if (!answered_.wait_for(lock, std::chrono::duration<double>(stallSeconds),
                                [&] { return idle() || answeredCount_ != before; }))
            return false;
    }
    return true;
}

void BackendWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        HttpReply reply = link_.exchange(job.call);
        lock.lock();
        postReply(std::move(job.replied), std::move(reply));
        busy_ = false;
        ++answeredCount_;
        answered_.notify_all();
    }
    busy_ = false;
    answered_.notify_all();
}

} // namespace sr
