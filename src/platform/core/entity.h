#pragma once
// Common base of everything a Ref can point at: scene objects, components and
// data assets. Destruction marks the entity at once; memory goes at frame end.
//
// Each entity has a place in one table of lives, four bytes each: a Ref keeps
// the place and the life it saw there, and the place's life moves on when the
// entity goes. So a Ref never reads freed memory, and never takes a newcomer
// in the same memory or the same place for its target, without the entity
// owning a shared count.
#include <atomic>
#include <cstdint>

namespace sr {

struct ReturnToPool;

class Lives {
public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunks = 1u << 14; // places for 64 M entities at once

    // A free place, its life already counted.
    static std::uint32_t open();
    // Ends the place's life; the place may be opened again.
    static void close(std::uint32_t place);
    static std::uint32_t current(std::uint32_t place) {
        return chunks_[place >> kChunkBits][place & ((1u << kChunkBits) - 1)].load(std::memory_order_relaxed);
    }

private:
    static std::atomic<std::uint32_t>* chunks_[kChunks];
};

// What a Ref keeps of its target: its place and the life it saw there.
struct Life {
    std::uint32_t place = 0;
    std::uint32_t count = 0; // 0 for none
    bool current() const { return count != 0 && Lives::current(place) == count; }
};

class Entity {
public:
    Entity() : place_(Lives::open()) {}
    // A copy is an entity of its own.
    Entity(const Entity& other) : destroyed_(other.destroyed_), place_(Lives::open()) {}
    Entity& operator=(const Entity& other) {
        destroyed_ = other.destroyed_;
        return *this;
    }
    virtual ~Entity() { Lives::close(place_); }
    bool isDestroyed() const { return destroyed_; }
    Life life() const { return {place_, Lives::current(place_)}; }

private:
    friend class Engine;
    friend struct ReturnToPool;
    void markDestroyed() { destroyed_ = true; }
    bool destroyed_ = false;
    std::uint16_t pool_ = 0; // the block pool it came from, if any (core/owned.h)
    std::uint32_t place_;
};

} // namespace sr
