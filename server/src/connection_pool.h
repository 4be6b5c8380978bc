// Connections handed out one call at a time; a caller waits while all are busy.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace sr_server {

// Lends out raw pointers to connections it owns: owned_ keeps each one alive for the pool's life,
// idle_ holds those free now, and mutex_ guards both. take waits for an idle one and wraps it in a
// Lease, whose destructor returns it and wakes one waiter, so leases must end before the pool
// does.
template <class Connection> class ConnectionPool {
public:
    void add(std::unique_ptr<Connection> connection)
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(connection.get());
        owned_.push_back(std::move(connection));
    }

    // Holds one connection until it goes out of scope.
    class Lease {
    public:
        Lease(ConnectionPool& pool, Connection* c) : pool_(pool), c_(c) {}
        ~Lease() { pool_.giveBack(c_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Connection& operator*() const { return *c_; }
        Connection* operator->() const { return c_; }

    private:
        ConnectionPool& pool_;
        Connection* c_;
    };

    Lease take()
    {
        std::unique_lock lock(mutex_);
        free_.wait(lock, [&] { return !idle_.empty(); });
        Connection* c = idle_.back();
        idle_.pop_back();
        // Lease cannot be copied, so it is built directly in the caller's object and giveBack runs
        // once, when that goes out of scope.
        return Lease(*this, c);
    }

private:
    void giveBack(Connection* c)
    {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(c);
        }
        free_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<Connection*> idle_;
    std::vector<std::unique_ptr<Connection>> owned_;
};

} // namespace sr_server
