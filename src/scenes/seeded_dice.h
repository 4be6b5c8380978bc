#pragma once
// The generator's dice: SplitMix64 on a seed hashed from text, and numbers
// made from its bits by plain arithmetic, so a seed rolls the same on every
// machine and library (the standard distributions may differ between them).
#include <cstdint>
#include <string_view>

namespace sr {

// FNV-1a, 64 bits.
inline std::uint64_t textHash(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

class SeededDice {
public:
    explicit SeededDice(std::string_view seed) : state_(textHash(seed)) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // In [0, 1), from the top 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    float between(float low, float high) { return low + (high - low) * static_cast<float>(unit()); }
    // Whole numbers low..high, both included.
    int whole(int low, int high) { return low + static_cast<int>(unit() * (high - low + 1)); }
    bool chance(double p) { return unit() < p; }

private:
    std::uint64_t state_;
};

} // namespace sr
