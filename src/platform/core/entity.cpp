/*
 * Hands out numbered places and keeps a life count for each, in chunks of 4096 allocated on demand
 * and kept from then on. Opening prefers the place freed last; closing advances its count, so a
 * life noted earlier stops matching. Both run under one lock.
 */
#include "platform/core/entity.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace sr {

std::atomic<std::uint32_t>* Lives::chunks_[Lives::kChunks] = {};

namespace {

// Entities may go on another thread (a worker dropping the last owner).
std::mutex& livesLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<std::uint32_t>& freePlaces() {
    static auto* places = new std::vector<std::uint32_t>; // never destroyed: entities may go at exit
    return *places;
}

std::uint32_t nextPlace = 0;

} // namespace

std::uint32_t Lives::open() {
    std::lock_guard lock(livesLock());
    auto& free = freePlaces();
    if (!free.empty()) {
        const std::uint32_t place = free.back();
        free.pop_back();
        return place;
    }
    const std::uint32_t place = nextPlace;
    // Place 4097, for example, is slot 1 of chunk 1.
    const std::uint32_t chunk = place >> kChunkBits;
    if (chunk == kChunks) throw std::length_error("more than 64 M entities at once");
    if (!chunks_[chunk]) {
        chunks_[chunk] = new std::atomic<std::uint32_t>[1u << kChunkBits];
        for (std::uint32_t i = 0; i < (1u << kChunkBits); ++i) chunks_[chunk][i].store(1, std::memory_order_relaxed);
    }
    // Advanced only once the chunk exists, so a failed allocation uses up no place.
    ++nextPlace;
    return place;
}

void Lives::close(std::uint32_t place) {
    std::lock_guard lock(livesLock());
    auto& life = chunks_[place >> kChunkBits][place & ((1u << kChunkBits) - 1)];
    // From 4294967295 the sum wraps to 0, and the count restarts at 1.
    std::uint32_t next = life.load(std::memory_order_relaxed) + 1;
    if (next == 0) next = 1; // 0 stands for no life
    life.store(next, std::memory_order_relaxed);
    freePlaces().push_back(place);
}

} // namespace sr
