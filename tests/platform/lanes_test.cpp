// Four-lane maths must give, lane by lane, the very bits of the scalar maths
// it stands in for, odd values included: walkers' places depend on it.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/lanes.h"

namespace sr {
namespace {

using lanes::F4;

constexpr float kInf = std::numeric_limits<float>::infinity();
// Compares unequal even to itself, which is why results are compared as bits.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// The smallest subnormal float; maths that flushes subnormals to zero would give other bits than
// the scalar code.
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

// Values lined up four at a time; every pair of them meets in some lanes.
const std::vector<float> kOdd = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 3.5f, -2.25f, 1e-20f, kTiny, -kTiny,
                                 1e30f, kInf, -kInf, kNaN, 0.70710677f, 0.99999994f};

// Tells 0.0f from -0.0f, which == calls equal, and lets a NaN match a NaN of the same bits.
std::uint32_t bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Loads four neighbours from the list, wrapping at its end: of 16 values, a start of 14 takes
// those at 14, 15, 0 and 1.
F4 at(std::size_t start) {
    float four[lanes::kWidth];
    for (int i = 0; i < lanes::kWidth; ++i) four[i] = kOdd[(start + i) % kOdd.size()];
    return lanes::load(four);
}

TEST(Lanes, EveryOperationGivesTheScalarBits) {
    // Both sides are plain function pointers, so the lambdas in the table may capture nothing;
    // sqrt ignores its second operand.
    struct Case {
        const char* name;
        F4 (*lanes)(F4, F4);
        float (*scalar)(float, float);
    };
    // Order matters where operands are equal or unordered. std::min and std::max return their
    // first argument then, so min(NaN, 1) is NaN but min(1, NaN) is 1, and the lanes must agree.
    // With a NaN, <= is false and its negation true, so the two selects pick different operands.
    const Case cases[] = {
        {"+", [](F4 a, F4 b) { return a + b; }, [](float a, float b) { return a + b; }},
        {"-", [](F4 a, F4 b) { return a - b; }, [](float a, float b) { return a - b; }},
        {"*", [](F4 a, F4 b) { return a * b; }, [](float a, float b) { return a * b; }},
        {"/", [](F4 a, F4 b) { return a / b; }, [](float a, float b) { return a / b; }},
        {"sqrt", [](F4 a, F4) { return lanes::sqrt(a); }, [](float a, float) { return std::sqrt(a); }},
        {"min", [](F4 a, F4 b) { return lanes::min(a, b); }, [](float a, float b) { return std::min(a, b); }},
        {"max", [](F4 a, F4 b) { return lanes::max(a, b); }, [](float a, float b) { return std::max(a, b); }},
        {"copysign", [](F4 a, F4 b) { return lanes::copysign(a, b); },
         [](float a, float b) { return std::copysign(a, b); }},
        {"select <=", [](F4 a, F4 b) { return lanes::select(lanes::atMost(a, b), a, b); },
         [](float a, float b) { return a <= b ? a : b; }},
        {"select !<=", [](F4 a, F4 b) { return lanes::select(lanes::notAtMost(a, b), a, b); },
         [](float a, float b) { return !(a <= b) ? a : b; }},
        {"select ==", [](F4 a, F4 b) { return lanes::select(lanes::equal(a, b), a, b); },
         [](float a, float b) { return a == b ? a : b; }},
    };
    // Sixteen starts on each side give 256 loads per operation. As both starts run through the
    // whole list, each ordered pair turns up once in each lane, so a fault in a single lane shows.
    for (const auto& c : cases)
        for (std::size_t i = 0; i < kOdd.size(); ++i)
            for (std::size_t j = 0; j < kOdd.size(); ++j) {
                float out[lanes::kWidth];
                lanes::store(out, c.lanes(at(i), at(j)));
                for (int k = 0; k < lanes::kWidth; ++k) {
                    // The same wrapped index as in at(), so the scalar gets the operands that lane
                    // k had.
                    const float a = kOdd[(i + k) % kOdd.size()], b = kOdd[(j + k) % kOdd.size()];
                    EXPECT_EQ(bits(out[k]), bits(c.scalar(a, b))) << c.name << " of " << a << " and " << b;
                }
            }
}

TEST(Lanes, RenormalizedRotationsAreGlmsToTheLastBit) {
    // A rotation whose squared length is exactly 1 passes through untouched, as dividing could
    // change its last bit; others go through glm::normalize.
    const auto scalar = [](const glm::quat& q) { return glm::dot(q, q) == 1.0f ? q : glm::normalize(q); };
    // The odd ones reach the edges of the division: the squares of 1e-30f underflow to 0, where
    // glm gives the identity, and the square of 1e20f overflows to infinity, which turns the parts
    // into zeros.
    const glm::quat quats[] = {
        {1, 0, 0, 0},          {0.70710677f, 0, 0.70710677f, 0}, {0.6f, 0, 0.8f, 0},       {2, 0, 0, 0},
        {0, 0, 0, 0},          {kTiny, 0, 0, 0},                 {1e-30f, 0, 1e-30f, 0},   {kNaN, 0, 1, 0},
        {1e20f, 1, 2, 3},      {0.5f, 0.5f, 0.5f, 0.5f},         {-0.3f, 0.1f, 0.9f, -0.2f}, {kInf, 0, 0, 0},
    };
    constexpr std::size_t kCount = std::size(quats);
    for (std::size_t start = 0; start < kCount; start += lanes::kWidth) {
        // One array per component, so each lane holds one whole quaternion.
        float w[4], x[4], y[4], z[4];
        for (int i = 0; i < lanes::kWidth; ++i) {
            const auto& q = quats[(start + i) % kCount];
            w[i] = q.w, x[i] = q.x, y[i] = q.y, z[i] = q.z;
        }
        const auto once = lanes::renormalized({lanes::load(w), lanes::load(x), lanes::load(y), lanes::load(z)});
        lanes::store(w, once.w), lanes::store(x, once.x), lanes::store(y, once.y), lanes::store(z, once.z);
        for (int i = 0; i < lanes::kWidth; ++i) {
            // Taken from the table again, since the arrays now hold the results.
            const auto want = scalar(quats[(start + i) % kCount]);
            SCOPED_TRACE(start + i);
            EXPECT_EQ(bits(w[i]), bits(want.w));
            EXPECT_EQ(bits(x[i]), bits(want.x));
            EXPECT_EQ(bits(y[i]), bits(want.y));
            EXPECT_EQ(bits(z[i]), bits(want.z));
        }
    }
}

} // namespace
} // namespace sr
