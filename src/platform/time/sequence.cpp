#include "platform/time/sequence.h"

#include <array>

#include "platform/memory/pool.h"
#include "platform/time/clock.h"

namespace sr {

namespace {

constexpr std::size_t kFrameClass = 16;
constexpr std::size_t kPooledFrames = 64; // classes up to 1 KB; larger frames use the heap

// Sequences start and end on the main thread only.
BlockPool* framePool(std::size_t size) {
    static std::array<BlockPool*, kPooledFrames> pools{};
    const std::size_t index = (size + kFrameClass - 1) / kFrameClass;
    if (index >= kPooledFrames) return nullptr;
    auto*& pool = pools[index];
    if (!pool) pool = new BlockPool(index * kFrameClass, true); // never destroyed, like every pool
    return pool;
}

} // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
    auto* pool = framePool(size);
    return pool ? pool->allocate() : ::operator new(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) {
    if (auto* pool = framePool(size)) pool->free(frame);
    else ::operator delete(frame);
}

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
    const Sleeper sleeper{self.slot, self.generation, ++slot->waitToken, frame_};
    if (clock == WaitClock::NextFrame) nextFrame_.push_back(sleeper);
    else (clock == WaitClock::Scaled ? scaled_ : unscaled_).push(now_(clock) + seconds, sleeper);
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

void Scheduler::resumeDue() {
    due_.clear();
    waiting_.clear();
    for (const auto& s : nextFrame_) (s.frame < frame_ ? due_ : waiting_).push_back(s);
    nextFrame_.swap(waiting_);
    scaled_.takeDue(now_(WaitClock::Scaled), frame_, due_);
    unscaled_.takeDue(now_(WaitClock::Unscaled), frame_, due_);
    // A crowd that wakes together outgrows the caches: each sleeper's slot is
    // asked for well ahead, its frame once the slot has arrived.
    constexpr std::size_t kAhead = 4;
    const std::size_t count = due_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(&slots_[due_[i + 2 * kAhead].slot]);
        if (i + kAhead < count)
            if (const auto frame = slots_[due_[i + kAhead].slot].coroutine) __builtin_prefetch(frame.address());
        const auto& sleeper = due_[i];
        resume({sleeper.slot, sleeper.generation}, sleeper.waitToken);
    }
}

} // namespace sr
