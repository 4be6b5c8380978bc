#pragma once
// Timed sequences: C++20 coroutines that wait in scaled time, unscaled time or
// one frame. A sequence runs until its first wait when started, belongs to the
// behaviour that started it, and sleeps in a timer queue ordered by wake time,
// so a sleeping sequence costs nothing per frame, and sequences that sleep
// together wake together for little more than their resumption.
//
//   Sequence Blink() { co_await waitSeconds(0.5); light->setActive(false); }
//   startSequence(Blink());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/time/timer_queue.h"

namespace sr {

class Scheduler;

struct SequenceHandle {
    std::uint32_t slot = UINT32_MAX;
    std::uint32_t generation = 0;
    bool valid() const { return slot != UINT32_MAX; }
    bool operator==(const SequenceHandle&) const = default;
};

class Sequence {
public:
    struct promise_type {
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        // Frames come from pools by size: a crowd's sequences sit side by side.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        std::exception_ptr error;
        Scheduler* scheduler = nullptr;
        SequenceHandle self;
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

enum class WaitClock { Scaled, Unscaled, NextFrame };

// A step repeated every `seconds` of scaled time: run at once, then woken
// where a sequence looping over the step and one wait would be woken, among
// the sequences that wake with it; stopped, counted and reported as that
// sequence would be, without a coroutine frame. A crowd that steps in lockstep
// wakes as one pass: what each step reads is asked for a few steps ahead.
struct Cadence {
    void (*step)(void* context) = nullptr;
    void* context = nullptr;
    double seconds = 0;
    // Asks the memory for what the step will read beyond the context itself.
    void (*ahead)(const void* context) = nullptr;
};

struct Wait {
    WaitClock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

inline Wait waitSeconds(double seconds) { return {WaitClock::Scaled, seconds}; }
inline Wait waitRealtime(double seconds) { return {WaitClock::Unscaled, seconds}; }
inline Wait nextFrame() { return {WaitClock::NextFrame, 0.0}; }

// Owns every running sequence and wakes them when due.
class Scheduler {
public:
    using ErrorReporter = std::function<void(const void* owner, const std::string& what)>;
    using TimeSource = std::function<double(WaitClock)>;

    Scheduler(TimeSource now, ErrorReporter report) : now_(std::move(now)), report_(std::move(report)) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the sequence up to its first wait; owner identifies who it belongs to.
    SequenceHandle start(const void* owner, Sequence sequence);
    // Runs the step once and sets it to repeat.
    SequenceHandle startRepeating(const void* owner, const Cadence& cadence);
    void stop(SequenceHandle handle);
    // Every running sequence of owner: its teardown calls this, once, so no
    // sequence has to check whether its owner still lives.
    void stopOwnedBy(const void* owner);
    bool isRunning(SequenceHandle handle) const;

    // Starts a new frame: waits begun from now on wake in a later frame.
    void beginFrame() { ++frame_; }
    // Wakes the sequences due by now that began waiting in an earlier frame, so
    // a zero wait or a next-frame wait always lasts into the next frame.
    void resumeDue();

    std::size_t runningCount() const { return running_; }
    void park(SequenceHandle self, WaitClock clock, double seconds);

private:
    struct Slot {
        std::coroutine_handle<Sequence::promise_type> coroutine; // or
        Cadence cadence;
        const void* owner = nullptr;
        std::uint32_t generation = 0;
        std::uint32_t waitToken = 0;
        bool stopRequested = false;
        bool live() const { return coroutine || cadence.step; }
    };
    Slot* slotOf(SequenceHandle handle);
    const Slot* slotOf(SequenceHandle handle) const;
    SequenceHandle claim(const void* owner);
    void resume(SequenceHandle handle, std::uint32_t waitToken);
    // Runs the slot's sequence or step; the error it ended with, if any.
    std::exception_ptr run(Slot& slot, SequenceHandle handle);
    void prefetchAhead(std::size_t i);
    void finish(SequenceHandle handle);

    TimeSource now_;
    ErrorReporter report_;
    std::vector<Slot> slots_;
    std::unordered_map<const void*, std::vector<SequenceHandle>> owned_;
    std::vector<std::uint32_t> freeSlots_;
    TimerQueue scaled_, unscaled_;
    std::vector<Sleeper> nextFrame_;
    std::vector<Sleeper> due_, waiting_; // scratch of resumeDue
    long frame_ = 0;
    std::size_t running_ = 0;
    SequenceHandle current_;
    bool resuming_ = false;
};

} // namespace sr
