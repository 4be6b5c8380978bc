/*
 * Checks that Input holds back queued events until beginFrame, that a down state lasts one frame,
 * and that a tap lets go by itself while a pressed button stays held until its release is taken in
 * by a later beginFrame.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace sr {
namespace {

TEST(Input, ATapIsDownForOneFrameAndHeldPressesStayHeld) {
    Input input;
    input.tapKey(Key::Escape);
    input.pressButton("Fire1");
    EXPECT_FALSE(input.keyDown(Key::Escape)); // queued events wait for the next frame
    input.beginFrame();
    EXPECT_TRUE(input.keyDown(Key::Escape));
    EXPECT_TRUE(input.buttonDown("Fire1"));
    input.beginFrame();
    EXPECT_FALSE(input.keyDown(Key::Escape));
    EXPECT_FALSE(input.key(Key::Escape));
    EXPECT_FALSE(input.buttonDown("Fire1"));
    EXPECT_TRUE(input.button("Fire1"));
    input.releaseButton("Fire1");
    input.beginFrame();
    EXPECT_FALSE(input.button("Fire1"));
}

} // namespace
} // namespace sr
