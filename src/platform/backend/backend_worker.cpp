#include "platform/backend/backend_worker.h"

#include <chrono>

namespace sr {

BackendWorker::BackendWorker(HttpExchange exchange, Post post)
    : exchange_(std::move(exchange)), post_(std::move(post)), thread_([this] { run(); }) {}

BackendWorker::~BackendWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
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

bool BackendWorker::waitAnswered(double seconds) {
    std::unique_lock lock(mutex_);
    return answered_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return queue_.empty() && !busy_; });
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
        HttpReply reply = exchange_(job.call);
        // A call counts as answered once its handler ran on the main thread.
        post_([count = outstanding_, replied = std::move(job.replied), reply = std::move(reply)] {
            --*count;
            replied(reply);
        });
        lock.lock();
        busy_ = false;
        answered_.notify_all();
    }
    busy_ = false;
    answered_.notify_all();
}

} // namespace sr
