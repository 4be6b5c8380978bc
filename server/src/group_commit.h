// Writes from many threads committed together. One thread takes every write
// waiting, runs each under a savepoint of one transaction and commits once, so
// a disk flush carries the whole batch; a second thread then wakes the
// callers, so the next batch need not wait for their wake-ups. No caller hears
// back before the commit that holds its write. When the transaction itself
// fails (the engine gave it up, the commit failed), the batch runs again one
// write a transaction: one bad write fails only itself.
#pragma once

#include "store.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace sr_server {

// Connection needs begin(), commit(), rollback(), savepoint(), release() and
// rollbackToSavepoint(), each throwing when the engine refuses it.
template <class Connection> class GroupCommit {
public:
    GroupCommit(Connection& connection, std::size_t maxBatch) : connection_(connection), maxBatch_(maxBatch)
    {
        writer_ = std::thread([this] { writeLoop(); });
        acknowledger_ = std::thread([this] { acknowledgeLoop(); });
    }

    ~GroupCommit()
    {
        stop(writeMutex_, writeReady_, stopWriting_);
        writer_.join();
        stop(ackMutex_, ackReady_, stopAcknowledging_);
        acknowledger_.join();
    }

    GroupCommit(const GroupCommit&) = delete;
    GroupCommit& operator=(const GroupCommit&) = delete;

    // Runs body in the writer's next transaction and returns once it committed;
    // rethrows what body or the transaction threw. body may run twice (alone
    // the second time), each time from the state before it.
    template <class Body> auto write(Body&& body)
    {
        using Result = decltype(body(connection_));
        std::optional<Result> result;
        Job job{[&](Connection& c) { result = body(c); }, {}};
        auto committed = job.done.get_future();
        {
            std::lock_guard lock(writeMutex_);
            if (stopWriting_) throw StoreUnavailable("the store is closing");
            queue_.push_back(&job);
        }
        writeReady_.notify_one();
        committed.get();
        return std::move(*result);
    }

private:
    struct Job {
        std::function<void(Connection&)> run;
        std::promise<void> done;
    };
    struct Settled {
        std::vector<Job*> jobs;
        std::vector<std::exception_ptr> failures;
    };

    static void stop(std::mutex& mutex, std::condition_variable& ready, bool& flag)
    {
        {
            std::lock_guard lock(mutex);
            flag = true;
        }
        ready.notify_all();
    }

    void writeLoop()
    {
        for (;;) {
            Settled batch;
            {
                std::unique_lock lock(writeMutex_);
                writeReady_.wait(lock, [&] { return stopWriting_ || !queue_.empty(); });
                if (queue_.empty()) return;
                while (!queue_.empty() && batch.jobs.size() < maxBatch_) {
                    batch.jobs.push_back(queue_.front());
                    queue_.pop_front();
                }
            }
            batch.failures.resize(batch.jobs.size());
            if (!commitTogether(batch.jobs, batch.failures)) {
                if (batch.jobs.size() > 1) batch.failures = commitAlone(batch.jobs);
            }
            {
                std::lock_guard lock(ackMutex_);
                settled_.push_back(std::move(batch));
            }
            ackReady_.notify_one();
        }
    }

    void acknowledgeLoop()
    {
        for (;;) {
            std::deque<Settled> ready;
            {
                std::unique_lock lock(ackMutex_);
                ackReady_.wait(lock, [&] { return stopAcknowledging_ || !settled_.empty(); });
                if (settled_.empty()) return;
                ready.swap(settled_);
            }
            for (Settled& batch : ready)
                for (std::size_t i = 0; i < batch.jobs.size(); ++i) {
                    if (batch.failures[i]) batch.jobs[i]->done.set_exception(batch.failures[i]);
                    else batch.jobs[i]->done.set_value();
                }
        }
    }

    // Each job under a savepoint, so a failing one undoes only itself. False
    // when the transaction itself failed: then every job carries that failure.
    bool commitTogether(const std::vector<Job*>& jobs, std::vector<std::exception_ptr>& failures)
    {
        try {
            connection_.begin();
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                connection_.savepoint();
                try {
                    jobs[i]->run(connection_);
                } catch (...) {
                    failures[i] = std::current_exception();
                    connection_.rollbackToSavepoint();
                }
                connection_.release();
            }
            connection_.commit();
            return true;
        } catch (...) {
            rollbackQuietly();
            failures.assign(jobs.size(), std::current_exception());
            return false;
        }
    }

    std::vector<std::exception_ptr> commitAlone(const std::vector<Job*>& jobs)
    {
        std::vector<std::exception_ptr> failures(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            try {
                connection_.begin();
                jobs[i]->run(connection_);
                connection_.commit();
            } catch (...) {
                rollbackQuietly();
                failures[i] = std::current_exception();
            }
        }
        return failures;
    }

    void rollbackQuietly()
    {
        try {
            connection_.rollback();
        } catch (...) {
        }
    }

    Connection& connection_;
    const std::size_t maxBatch_;

    std::mutex writeMutex_;
    std::condition_variable writeReady_;
    std::deque<Job*> queue_;
    bool stopWriting_ = false;

    std::mutex ackMutex_;
    std::condition_variable ackReady_;
    std::deque<Settled> settled_;
    bool stopAcknowledging_ = false;

    std::thread writer_;
    std::thread acknowledger_;
};

} // namespace sr_server
