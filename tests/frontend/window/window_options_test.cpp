/*
 * Checks which texts parseWindowSize accepts as a window size and which numbers it reads from
 * them.
 */
#include <gtest/gtest.h>

#include "frontend/window/window_main.h"

namespace sr::test {

TEST(WindowSize, ParsesWidthByHeightWithinBounds) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Signs, spaces and trailing text are refused; leading zeros are read as decimal. 64 passes
    // and 10 does not, so the lower bound lies between them.
    for (const auto& c : {Case{"1280x720", true, 1280, 720}, Case{"640x360", true, 640, 360}, Case{"1280", false, 0, 0},
                          Case{"1280x", false, 0, 0}, Case{"10x10", false, 0, 0}, Case{"1280x720x2", false, 0, 0},
                          Case{"1280*720", false, 0, 0}, Case{"99999x720", false, 0, 0}, Case{" +1280x 720", false, 0, 0},
                          Case{"+1280x720", false, 0, 0}, Case{"1280x720 ", false, 0, 0}, Case{"1280x-720", false, 0, 0},
                          Case{"0064x0064", true, 64, 64}}) {
        int w = 0, h = 0;
        EXPECT_EQ(parseWindowSize(c.text, w, h), c.ok) << c.text;
        // After a refusal the contents of w and h are left open.
        if (c.ok) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
    }
}

} // namespace sr::test
