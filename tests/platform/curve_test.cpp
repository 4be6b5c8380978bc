/*
 * Compares Curve::evaluate with values worked out by hand, for linear and Hermite curves and for
 * times inside and outside the keys. One table of cases drives the first test, and the second
 * covers curves with no key or just one.
 */
#include <gtest/gtest.h>

#include "platform/curves/curve.h"

namespace sr {
namespace {

TEST(Curve, EvaluatesBetweenAndOutsideItsKeys) {
    const Curve tent({{0.5f, 8}, {0, 0}, {1, 0}}); // authored out of order
    const Curve eased({{0, 0}, {1, 10}}, Interpolation::Hermite);
    // The tangents of 10 match the slope from (0, 0) to (1, 10), so the cubic falls on the
    // straight line and 0.3 gives 3.
    const Curve sloped({{0, 0, 0, 10}, {1, 10, 10, 0}}, Interpolation::Hermite);
    const Curve repeating({{0, 0}, {1, 4}}, Interpolation::Linear, Extrapolation::Loop);
    struct Case {
        const char* what;
        // A reference, so the curves above must outlive the table.
        const Curve& curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"linear rise", tent, 0.25f, 4},
        {"linear peak", tent, 0.5f, 8},
        {"linear fall", tent, 0.75f, 4},
        {"clamped before", tent, -1, 0},
        {"clamped after", tent, 1.2f, 0},
        {"flat tangents ease through the middle", eased, 0.5f, 5},
        {"flat tangents start slow", eased, 0.1f, 0.28f},
        {"tangents along the line give the line", sloped, 0.3f, 3},
        {"loop past the end", repeating, 1.25f, 1},
        {"loop before the start", repeating, -0.25f, 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-4f) << c.what;
}

TEST(Curve, FewKeys) {
    EXPECT_EQ(Curve().evaluate(0.3f), 0);
    EXPECT_EQ(Curve({{2, 7}}).evaluate(-5), 7);
    // A single key spans no time to loop over; its value still has to come back.
    EXPECT_EQ(Curve({{2, 7}}, Interpolation::Hermite, Extrapolation::Loop).evaluate(9), 7);
}

} // namespace
} // namespace sr
