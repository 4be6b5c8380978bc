#include <gtest/gtest.h>

#include "frontend/window/replay_viewer.h"

namespace sr::test {
namespace {

// The bullet camera sees the world as the player's camera does: what lies
// right of its line of sight is drawn right of the head, not mirrored.
TEST(BulletCamera, FliesTowardTheHeadWithTheWorldTheRightWayRound) {
    const glm::vec3 rifle{0.0f, 10.0f, 0.0f}, head{0.0f, 1.7f, 60.0f};
    const glm::vec2 picture{640.0f, 360.0f};
    float before = glm::distance(rifle, head) + 1.0f;
    for (float t : {0.0f, 0.5f, 1.0f}) {
        const View view = bulletCameraView(rifle, head, t, picture.x / picture.y);
        glm::vec2 atHead, atRight;
        ASSERT_TRUE(view.project(head, picture, atHead));
        EXPECT_NEAR(atHead.x, picture.x / 2, 0.5f) << t;
        EXPECT_NEAR(atHead.y, picture.y / 2, 0.5f) << t;
        // Looking along +z, the scene's right is +x (platform/render/view.cpp).
        ASSERT_TRUE(view.project(head + glm::vec3(2.0f, 0.0f, 0.0f), picture, atRight));
        EXPECT_GT(atRight.x, atHead.x) << t;
        const float left = glm::distance(view.position, head);
        EXPECT_LT(left, before) << "it flies toward the head, t " << t;
        EXPECT_GT(left, 1.0f) << "and stops short of it, t " << t;
        before = left;
    }
}

} // namespace
} // namespace sr::test
