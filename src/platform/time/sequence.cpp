#include "platform/time/sequence.h"

#include "platform/time/clock.h"

namespace sr {

void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    auto& promise = h.promise();
    promise.scheduler->park(promise.self, clock, seconds);
}

Scheduler::~Scheduler() {
    for (auto& slot : slots_)
        if (slot.coroutine) slot.coroutine.destroy();
}

Scheduler::Slot* Scheduler::slotOf(SequenceHandle handle) {
    if (!handle.valid() || handle.slot >= slots_.size()) return nullptr;
    auto& slot = slots_[handle.slot];
    return slot.coroutine && slot.generation == handle.generation ? &slot : nullptr;
}

const Scheduler::Slot* Scheduler::slotOf(SequenceHandle handle) const {
    return const_cast<Scheduler*>(this)->slotOf(handle);
}

SequenceHandle Scheduler::start(const void* owner, Sequence sequence) {
    auto coroutine = sequence.release();
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto& slot = slots_[index];
    slot.coroutine = coroutine;
    slot.owner = owner;
    slot.stopRequested = false;
    const SequenceHandle handle{index, slot.generation};
    coroutine.promise().scheduler = this;
    coroutine.promise().self = handle;
    ++running_;
    if (owner) owned_[owner].push_back(handle);
    resume(handle, slot.waitToken);
    return handle;
}

bool Scheduler::isRunning(SequenceHandle handle) const { return slotOf(handle) != nullptr; }

void Scheduler::stop(SequenceHandle handle) {
    auto* slot = slotOf(handle);
    if (!slot) return;
    if (resuming_ && current_ == handle) slot->stopRequested = true; // cannot free a running frame
    else finish(handle);
}

void Scheduler::stopOwnedBy(const void* owner) {
    const auto it = owned_.find(owner);
    if (it == owned_.end()) return;
    const auto handles = std::move(it->second);
    owned_.erase(it);
    for (auto handle : handles) stop(handle);
}

void Scheduler::park(SequenceHandle self, WaitClock clock, double seconds) {
    auto* slot = slotOf(self);
    if (!slot) return;
    const auto token = ++slot->waitToken;
    if (clock == WaitClock::NextFrame) {
        nextFrame_.push_back({0.0, order_++, self, token, frame_});
        return;
    }
    const Sleeper sleeper{now_(clock) + seconds, order_++, self, token, frame_};
    (clock == WaitClock::Scaled ? scaled_ : unscaled_).push(sleeper);
}

void Scheduler::resume(SequenceHandle handle, std::uint32_t waitToken) {
    auto* slot = slotOf(handle);
    if (!slot || slot->waitToken != waitToken) return; // stopped, or woken by a newer wait
    const auto previous = current_;
    const bool wasResuming = resuming_;
    current_ = handle;
    resuming_ = true;
    slot->coroutine.resume();
    current_ = previous;
    resuming_ = wasResuming;

    slot = slotOf(handle); // slots_ may have grown while it ran
    auto& promise = slot->coroutine.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            report_(slot->owner, e.what());
        } catch (...) {
            report_(slot->owner, "unknown error");
        }
    }
    if (promise.error || slot->coroutine.done() || slot->stopRequested) finish(handle);
}

void Scheduler::finish(SequenceHandle handle) {
    auto& slot = slots_[handle.slot];
    if (const auto it = owned_.find(slot.owner); it != owned_.end()) {
        std::erase(it->second, handle);
        if (it->second.empty()) owned_.erase(it);
    }
    slot.coroutine.destroy();
    slot.coroutine = {};
    slot.owner = nullptr;
    ++slot.generation;
    freeSlots_.push_back(handle.slot);
    --running_;
}

void Scheduler::drain(SleepQueue& queue, double now, std::vector<Sleeper>& due) {
    std::vector<Sleeper> thisFrame;
    while (!queue.empty() && queue.top().wake <= now + kTimeEpsilon) {
        (queue.top().frame < frame_ ? due : thisFrame).push_back(queue.top());
        queue.pop();
    }
    for (const auto& s : thisFrame) queue.push(s);
}

void Scheduler::resumeDue() {
    std::vector<Sleeper> due;
    std::vector<Sleeper> waiting;
    for (const auto& s : nextFrame_) (s.frame < frame_ ? due : waiting).push_back(s);
    nextFrame_.swap(waiting);
    drain(scaled_, now_(WaitClock::Scaled), due);
    drain(unscaled_, now_(WaitClock::Unscaled), due);
    for (const auto& sleeper : due) resume(sleeper.handle, sleeper.waitToken);
}

} // namespace sr
