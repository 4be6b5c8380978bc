/*
 * Runs coroutines and repeating steps in turns: each goes on to its next wait, is parked as a
 * sleeper, and is resumed by resumeDue when the wait is over. Slots are reused, so handles and
 * sleepers carry the slot's generation, and sleepers a wait token as well; an outdated sleeper is
 * ignored when it comes up instead of being searched for on stop. Coroutine frames come from pools
 * by size.
 */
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
    // Rounds up to a class of 16 bytes: a frame of 100 gives (100 + 15) / 16 = 7, hence blocks of
    // 112. The last pooled class is 63, or 1008 bytes.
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
    // The size must lead to the same pool that operator new chose, which is why this delete takes
    // it.
    if (auto* pool = framePool(size)) pool->free(frame);
    else ::operator delete(frame);
}

void Wait::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    auto& promise = h.promise();
    // start stores the scheduler and the handle in the promise before the first resume, so a wait
    // finds both here.
    promise.scheduler->park(promise.self, clock, seconds);
}

Scheduler::~Scheduler() {
    for (auto& slot : slots_)
        if (slot.coroutine) slot.coroutine.destroy();
}

Scheduler::Slot* Scheduler::slotOf(SequenceHandle handle) {
    if (!handle.valid() || handle.slot >= slots_.size()) return nullptr;
    auto& slot = slots_[handle.slot];
    // A handle to slot 3 at generation 5 stops matching once finish has moved the slot to 6, even
    // when a new sequence lives there.
    return slot.live() && slot.generation == handle.generation ? &slot : nullptr;
}

const Scheduler::Slot* Scheduler::slotOf(SequenceHandle handle) const {
    return const_cast<Scheduler*>(this)->slotOf(handle);
}

SequenceHandle Scheduler::claim(const void* owner) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto& slot = slots_[index];
    slot.owner = owner;
    slot.stopRequested = false;
    ++running_;
    const SequenceHandle handle{index, slot.generation};
    if (owner) owned_[owner].push_back(handle);
    return handle;
}

SequenceHandle Scheduler::start(const void* owner, Sequence sequence) {
    const auto handle = claim(owner);
    auto& slot = slots_[handle.slot];
    slot.coroutine = sequence.release();
    slot.coroutine.promise().scheduler = this;
    slot.coroutine.promise().self = handle;
    // Runs up to the first wait at once, so the returned handle may already have ended.
    resume(handle, slot.waitToken);
    return handle;
}

SequenceHandle Scheduler::startRepeating(const void* owner, const Cadence& cadence) {
    const auto handle = claim(owner);
    auto& slot = slots_[handle.slot];
    slot.cadence = cadence;
    resume(handle, slot.waitToken);
    return handle;
}

bool Scheduler::isRunning(SequenceHandle handle) const { return slotOf(handle) != nullptr; }

void Scheduler::stop(SequenceHandle handle) {
    auto* slot = slotOf(handle);
    if (!slot) return;
    // resume acts on the flag as soon as the step comes back.
    if (resuming_ && current_ == handle) slot->stopRequested = true; // cannot free a running frame
    else finish(handle);
}

void Scheduler::stopOwnedBy(const void* owner) {
    const auto it = owned_.find(owner);
    if (it == owned_.end()) return;
    // The list is taken out of owned_ before the loop because finish erases from the owner's list,
    // which would otherwise change while it is being walked.
    const auto handles = std::move(it->second);
    owned_.erase(it);
    for (auto handle : handles) stop(handle);
}

void Scheduler::park(SequenceHandle self, WaitClock clock, double seconds) {
    auto* slot = slotOf(self);
    if (!slot) return;
    // Raising the token outdates any earlier sleeper of this slot, so a sequence wakes for its
    // latest wait alone.
    const Sleeper sleeper{self.slot, self.generation, ++slot->waitToken, frame_};
    if (clock == WaitClock::NextFrame) nextFrame_.push_back(sleeper);
    else (clock == WaitClock::Scaled ? scaled_ : unscaled_).push(now_(clock) + seconds, sleeper);
}

void Scheduler::resume(SequenceHandle handle, std::uint32_t waitToken) {
    auto* slot = slotOf(handle);
    if (!slot || slot->waitToken != waitToken) return; // stopped, or woken by a newer wait
    // Saved and put back because a step may start another sequence, which resumes inside this
    // call.
    const auto previous = current_;
    const bool wasResuming = resuming_;
    current_ = handle;
    resuming_ = true;
    const auto error = run(*slot, handle);
    current_ = previous;
    resuming_ = wasResuming;

    slot = slotOf(handle); // slots_ may have grown while it ran
    if (error) {
        // Reported before finish, which clears the slot's owner.
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            report_(slot->owner, e.what());
        } catch (...) {
            report_(slot->owner, "unknown error");
        }
    }
    if (error || (slot->coroutine && slot->coroutine.done()) || slot->stopRequested) finish(handle);
}

std::exception_ptr Scheduler::run(Slot& slot, SequenceHandle handle) {
    if (slot.coroutine) {
        slot.coroutine.resume();
        // Looked up again, since the slot reference may no longer hold once the coroutine has
        // started others.
        return slotOf(handle)->coroutine.promise().error;
    }
    const Cadence cadence = slot.cadence; // slots_ may grow while it runs
    try {
        cadence.step(cadence.context);
    } catch (...) {
        return std::current_exception(); // ends it before its wait, as in a sequence
    }
    // The wait counts from when the step ran, not from when it was due: with a cadence of 0.5 s, a
    // step run at 2.03 wakes next at 2.53. If the step asked to stop, finish outdates this
    // sleeper.
    park(handle, WaitClock::Scaled, cadence.seconds);
    return nullptr;
}

void Scheduler::finish(SequenceHandle handle) {
    auto& slot = slots_[handle.slot];
    // Nothing is found here when stopOwnedBy has already taken the owner's list away.
    if (const auto it = owned_.find(slot.owner); it != owned_.end()) {
        std::erase(it->second, handle);
        if (it->second.empty()) owned_.erase(it);
    }
    if (slot.coroutine) slot.coroutine.destroy();
    slot.coroutine = {};
    slot.cadence = {};
    slot.owner = nullptr;
    // Raised before the slot can be claimed again, so that old handles and sleepers cannot reach
    // its next user.
    ++slot.generation;
    freeSlots_.push_back(handle.slot);
    --running_;
}

void Scheduler::resumeDue() {
    due_.clear();
    waiting_.clear();
    // A sleeper parked in frame 7 stays waiting during frame 7 and is due from frame 8.
    for (const auto& s : nextFrame_) (s.frame < frame_ ? due_ : waiting_).push_back(s);
    nextFrame_.swap(waiting_);
    scaled_.takeDue(now_(WaitClock::Scaled), frame_, due_);
    unscaled_.takeDue(now_(WaitClock::Unscaled), frame_, due_);
    // The due list is complete before the first resume, so waits begun in this loop are left for a
    // later call. A sequence stopped by an earlier one in the list is turned away by resume's
    // checks.
    for (std::size_t i = 0; i < due_.size(); ++i) {
        prefetchAhead(i);
        const auto& sleeper = due_[i];
        resume({sleeper.slot, sleeper.generation}, sleeper.waitToken);
    }
}

// A crowd that wakes together outgrows the caches: each sleeper's slot is
// asked for well ahead, its frame or step's context once the slot has
// arrived, and what the step reads beyond once the context has.
void Scheduler::prefetchAhead(std::size_t i) {
    // With i at 0, this asks for the slot of sleeper 24, the frame or context of sleeper 16, and
    // calls the ahead hook of sleeper 8. Near the end of the list the bounds checks drop the
    // farthest first.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = due_.size();
    if (i + 3 * kAhead < count) __builtin_prefetch(&slots_[due_[i + 3 * kAhead].slot]);
    if (i + 2 * kAhead < count) {
        const auto& slot = slots_[due_[i + 2 * kAhead].slot];
        if (slot.coroutine) __builtin_prefetch(slot.coroutine.address());
        else __builtin_prefetch(slot.cadence.context);
    }
    if (i + kAhead < count)
        if (const auto& cadence = slots_[due_[i + kAhead].slot].cadence; cadence.ahead) cadence.ahead(cadence.context);
}

} // namespace sr
