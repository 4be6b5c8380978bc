#pragma once
// Four floats worked on at once, each lane to the same bits as the scalar
// operation it is named after: IEEE operations round lane by lane, so a pass
// over thousands of walkers can take its square roots and divisions four at a
// time and still place every walker exactly where one-by-one maths would.
// Nothing here may contract or reorder: each function is one operation.
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sr::lanes {

inline constexpr int kWidth = 4;

#if defined(__SSE2__)

struct F4 {
    __m128 v;
};

inline F4 load(const float* p) { return {_mm_loadu_ps(p)}; }
inline void store(float* p, F4 a) { _mm_storeu_ps(p, a.v); }
inline F4 splat(float x) { return {_mm_set1_ps(x)}; }
inline F4 operator+(F4 a, F4 b) { return {_mm_add_ps(a.v, b.v)}; }
inline F4 operator-(F4 a, F4 b) { return {_mm_sub_ps(a.v, b.v)}; }
inline F4 operator*(F4 a, F4 b) { return {_mm_mul_ps(a.v, b.v)}; }
inline F4 operator/(F4 a, F4 b) { return {_mm_div_ps(a.v, b.v)}; }
inline F4 sqrt(F4 a) { return {_mm_sqrt_ps(a.v)}; }
// std::min(a, b) and std::max(a, b), NaNs and signed zeros included: the
// instructions answer their second operand when the comparison fails.
inline F4 min(F4 a, F4 b) { return {_mm_min_ps(b.v, a.v)}; }
inline F4 max(F4 a, F4 b) { return {_mm_max_ps(b.v, a.v)}; }
inline F4 copysign(F4 magnitude, F4 sign) {
    const __m128 bit = _mm_set1_ps(-0.0f);
    return {_mm_or_ps(_mm_andnot_ps(bit, magnitude.v), _mm_and_ps(bit, sign.v))};
}
// Comparisons give every bit of a lane set where they hold.
inline F4 equal(F4 a, F4 b) { return {_mm_cmpeq_ps(a.v, b.v)}; }
inline F4 atMost(F4 a, F4 b) { return {_mm_cmple_ps(a.v, b.v)}; }
inline F4 notAtMost(F4 a, F4 b) { return {_mm_cmpnle_ps(a.v, b.v)}; }
inline F4 select(F4 mask, F4 yes, F4 no) { return {_mm_or_ps(_mm_and_ps(mask.v, yes.v), _mm_andnot_ps(mask.v, no.v))}; }
inline int laneMask(F4 mask) { return _mm_movemask_ps(mask.v); }

#else // one lane after the other, to the same bits

struct F4 {
    float v[kWidth];
};

template <class Op>
F4 each(F4 a, F4 b, Op op) {
    F4 out;
    for (int i = 0; i < kWidth; ++i) out.v[i] = op(a.v[i], b.v[i]);
    return out;
}
inline float allBits(bool holds) {
    const std::uint32_t bits = holds ? UINT32_MAX : 0;
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}
inline bool isSet(float lane) {
    std::uint32_t bits;
    std::memcpy(&bits, &lane, sizeof bits);
    return bits != 0;
}

inline F4 load(const float* p) {
    F4 out;
    std::memcpy(out.v, p, sizeof out.v);
    return out;
}
inline void store(float* p, F4 a) { std::memcpy(p, a.v, sizeof a.v); }
inline F4 splat(float x) { return {{x, x, x, x}}; }
inline F4 operator+(F4 a, F4 b) { return each(a, b, [](float x, float y) { return x + y; }); }
inline F4 operator-(F4 a, F4 b) { return each(a, b, [](float x, float y) { return x - y; }); }
inline F4 operator*(F4 a, F4 b) { return each(a, b, [](float x, float y) { return x * y; }); }
inline F4 operator/(F4 a, F4 b) { return each(a, b, [](float x, float y) { return x / y; }); }
inline F4 sqrt(F4 a) { return each(a, a, [](float x, float) { return std::sqrt(x); }); }
inline F4 min(F4 a, F4 b) { return each(a, b, [](float x, float y) { return y < x ? y : x; }); }
inline F4 max(F4 a, F4 b) { return each(a, b, [](float x, float y) { return x < y ? y : x; }); }
inline F4 copysign(F4 magnitude, F4 sign) { return each(magnitude, sign, [](float x, float y) { return std::copysign(x, y); }); }
inline F4 equal(F4 a, F4 b) { return each(a, b, [](float x, float y) { return allBits(x == y); }); }
inline F4 atMost(F4 a, F4 b) { return each(a, b, [](float x, float y) { return allBits(x <= y); }); }
inline F4 notAtMost(F4 a, F4 b) { return each(a, b, [](float x, float y) { return allBits(!(x <= y)); }); }
inline F4 select(F4 mask, F4 yes, F4 no) {
    F4 out;
    for (int i = 0; i < kWidth; ++i) out.v[i] = isSet(mask.v[i]) ? yes.v[i] : no.v[i];
    return out;
}
inline int laneMask(F4 mask) {
    int out = 0;
    for (int i = 0; i < kWidth; ++i) out |= isSet(mask.v[i]) ? 1 << i : 0;
    return out;
}

#endif

// Four rotations, a component to each array.
struct Quat4 {
    F4 w, x, y, z;
};

// glm::dot(q, q) == 1 ? q : glm::normalize(q), lane by lane: the products
// summed in glm's order, the identity where the length is not above zero.
inline Quat4 renormalized(const Quat4& q) {
    const F4 dot = (q.w * q.w + q.x * q.x) + (q.y * q.y + q.z * q.z);
    const F4 len = sqrt(dot);
    const F4 oneOverLen = splat(1.0f) / len;
    const F4 keep = equal(dot, splat(1.0f));
    const F4 degenerate = atMost(len, splat(0.0f));
    const auto component = [&](F4 c, float identity) {
        return select(keep, c, select(degenerate, splat(identity), c * oneOverLen));
    };
    return {component(q.w, 1.0f), component(q.x, 0.0f), component(q.y, 0.0f), component(q.z, 0.0f)};
}

} // namespace sr::lanes
