/*
 * Tests a glider that moves between waypoints by blending its position and rotation a fraction of
 * the way each frame. The fraction is speed times frame time, and the position is blended as a
 * vector from the world origin, by angle and by length, so paths curve round the origin. The
 * fixture puts the bird at (10, 0, 0), and tests add waypoints before stepping the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "props_world.h"
#include "characters/ways.h"

namespace sr {
namespace {

using testing::numberField;

struct Glider : ::testing::Test {
    testing::PropsWorld world;
    SceneObject& bird = world.object("Bird", {10, 0, 0});
    Ways& ways = bird.add<Ways>();

    SceneObject& waypoint(const glm::vec3& at, float headingDegrees = 0) {
        auto& w = world.object("Perch", at);
        w.setEulerAngles({0, headingDegrees, 0});
        ways.wayPoints.push_back(w);
        return w;
    }
};

// The clamp keeps rounding from handing acos a value just beyond 1 or -1, which would give NaN.
float degreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST_F(Glider, BlendsAThirtiethByAngleAndLengthEachFrameAtSpeedTwo) {
    waypoint({0, 0, 20}, 90);
    ways.speed = 2;
    world.frames(1);
    const glm::vec3 p = bird.position();
    // Speed 2 over 60 frames per second is a fraction of 1/30: 3 of the 90 degrees, and a length
    // of 10 + 10/30 on the way from 10 to 20.
    EXPECT_NEAR(degreesBetween(p, {1, 0, 0}), 90.0f / 30.0f, 1e-3f);
    EXPECT_NEAR(glm::length(p), 10.0f + 10.0f / 30.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-6f);
    const glm::quat expected = glm::normalize(glm::slerp(glm::quat(1, 0, 0, 0), sr::quatFromEuler({0, 90, 0}), 1.0f / 30.0f));
    EXPECT_NEAR(std::fabs(glm::dot(bird.rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(Glider, MovesOnWithinOneUnitAndCyclesForever) {
    waypoint({0, 0, 20});
    waypoint({-10, 0, 0});
    ways.speed = 6;
    std::vector<int> visited{0};
    for (int frame = 0; frame < 60 * 20; ++frame) {
        const auto& approached = ways.wayPoints[static_cast<std::size_t>(visited.back())];
        // Measured before the frame, because the follower decides on the distance it finds before
        // moving; the index must change in exactly those frames.
        const bool close = glm::distance(bird.position(), approached->position()) < 1.0f;
        world.frames(1);
        const int now = static_cast<int>(numberField(ways, "current"));
        EXPECT_EQ(now != visited.back(), close) << "frame " << frame;
        if (now != visited.back()) visited.push_back(now);
    }
    ASSERT_GE(visited.size(), 4u);
    for (std::size_t i = 0; i < visited.size(); ++i) EXPECT_EQ(visited[i], static_cast<int>(i % 2));
}

TEST_F(Glider, FractionIsClampedAndStandsStillWhenPaused) {
    auto& perch = waypoint({0, 5, 0}, 45);
    ways.speed = 600; // 10 per frame, clamped to 1
    world.frames(1);
    EXPECT_NEAR(glm::distance(bird.position(), perch.position()), 0.0f, 1e-4f);

    // Moved away again, since a bird already on its perch would stand still even without the
    // pause.
    perch.setPosition({30, 5, 30});
    ways.speed = 1;
    world.frames(3);
    const glm::vec3 at = bird.position();
    world.pause();
    world.frames(30);
    EXPECT_NEAR(glm::distance(bird.position(), at), 0.0f, 1e-5f);
}

TEST_F(Glider, OppositeWaypointStillTurnsBySteps) {
    waypoint({-10, 0, 0});
    ways.speed = 2;
    world.frames(1);
    // Straight opposite there is no single shortest arc, yet the bird still turns 180/30 = 6
    // degrees. A straight-line blend would instead shorten its distance to about 9.33.
    EXPECT_NEAR(degreesBetween(bird.position(), {1, 0, 0}), 180.0f / 30.0f, 1e-2f);
    EXPECT_NEAR(glm::length(bird.position()), 10.0f, 1e-4f);
}

TEST(Ways, WithoutWaypointsIsReported) {
    testing::PropsWorld world;
    world.object("Bird").add<Ways>();
    world.frames(5);
    EXPECT_EQ(world.log->entries().size(), 1u);
    EXPECT_TRUE(world.log->hasLineContaining("Ways has no waypoints (object \"Bird\""));
}

} // namespace
} // namespace sr
