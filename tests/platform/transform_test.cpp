/*
 * Checks how local poses combine into world poses through chains of parents, and how world values
 * are turned back into local ones. The tests place objects at round coordinates and quarter turns,
 * so that expected positions can be worked out by hand. Several read a pose before changing
 * something above it, because world poses are kept between reads and must be renewed after such a
 * change.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sr {
namespace {

// Compares component by component with a tolerance, since turns in float arithmetic leave small
// errors.
void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using Transform = test::EngineTest;

TEST_F(Transform, ChildFollowsParentPoseAndKeepsWorldPoseWhenReparented) {
    auto& parent = engine->createObject("parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    auto& child = engine->createObject("child", &parent);
    child.setLocalPosition({0, 0, 2}); // two ahead of a parent facing +x
    expectNear(child.position(), {12, 0, 0});
    child.setParent(nullptr);
    // Leaving the parent rewrites the local pose so that place and facing in the world stay as
    // they were.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
}

// World poses are kept between reads: each of these reads once before the
// change, so a pose kept too long shows.
TEST_F(Transform, KeptWorldPosesFollowEveryChangeAbove) {
    auto& top = engine->createObject("top");
    auto& middle = engine->createObject("middle", &top);
    auto& leaf = engine->createObject("leaf", &middle);
    middle.setLocalPosition({0, 0, 1});
    leaf.setLocalPosition({0, 1, 0});
    expectNear(leaf.position(), {0, 1, 1});

    top.setPosition({5, 0, 0});
    expectNear(leaf.position(), {5, 1, 1});
    top.setEulerAngles({0, 90, 0}); // +z turns to +x
    // The turn carries middle's offset (0, 0, 1) to (1, 0, 0) and leaves leaf's upward offset
    // alone: 5 + 1, 1, 0.
    expectNear(leaf.position(), {6, 1, 0});
    expectNear(leaf.forward(), {1, 0, 0});
    top.setLocalScale({2, 2, 2});
    // The scale doubles both offsets but not top's own position: 5 + 2, 2, 0.
    expectNear(leaf.position(), {7, 2, 0});
    expectNear(leaf.lossyScale(), {2, 2, 2});
    middle.setLocalPosition({0, 0, 0});
    // Without middle's offset, what remains is top's position and leaf's doubled height.
    expectNear(leaf.position(), {5, 2, 0});

    auto& other = engine->createObject("other");
    other.setPosition({0, 10, 0});
    leaf.setParent(&other, false); // keeps its local pose, under a new parent
    // Local (0, 1, 0) on top of (0, 10, 0). The turn and scale of the old ancestors must be gone,
    // which the forward direction below confirms too.
    expectNear(leaf.position(), {0, 11, 0});
    expectNear(leaf.forward(), {0, 0, 1});
}

TEST_F(Transform, WorldPlacementRoundTripsUnderPlainAndTurnedParents) {
    auto& plain = engine->createObject("plain");
    plain.setPosition({10, 0, 5});
    auto& turned = engine->createObject("turned");
    turned.setPosition({-3, 1, 2});
    turned.setEulerAngles({0, 30, 0});
    turned.setLocalScale({1, 2, 1});
    // plain has just a shift to undo, while turned also has a rotation and an uneven scale. Both
    // must give back the world pose that was set.
    for (auto* parent : {&plain, &turned}) {
        auto& child = engine->createObject("child", parent);
        const glm::quat facing = quatFromEuler({0, 45, 0});
        child.transforms().setWorldPose(child.transformSlot(), {1, 2, 3}, {facing, facing}); // as agents move
        expectNear(child.position(), {1, 2, 3});
        child.setPosition({1, 2, 3});
        child.setRotation(facing);
        expectNear(child.position(), {1, 2, 3});
        expectNear(child.forward(), facing * glm::vec3(0, 0, 1));
        expectNear(parent->transformPoint(parent->inverseTransformPoint({4, 5, 6})), {4, 5, 6});
    }
    auto& child = engine->createObject("child", &plain);
    child.setLocalPosition({1, 2, 3});
    // Compared exactly, without a tolerance: adding (10, 0, 5) to (1, 2, 3) must not pick up
    // rounding from a rotation.
    EXPECT_EQ(child.position(), glm::vec3(11, 2, 8)) << "a plain parent only shifts";
}

TEST_F(Transform, AnObjectMadeAfterAnotherIsGoneStartsAsAFreshRoot) {
    auto& parent = engine->createObject("parent");
    parent.setPosition({3, 0, 0});
    auto& child = engine->createObject("child", &parent);
    // The pose is read once before the destruction, so a world pose has been kept that a new
    // object must not take over.
    child.setLocalPosition({0, 4, 0});
    (void)child.position();
    parent.destroy();
    frames(1);
    auto& fresh = engine->createObject("fresh");
    expectNear(fresh.position(), {0, 0, 0});
    expectNear(fresh.forward(), {0, 0, 1});
    // Moving the new object shows that it is a root as well: the gone parent's 3 along x must not
    // appear in the result.
    fresh.setLocalPosition({1, 1, 1});
    expectNear(fresh.position(), {1, 1, 1});
}

TEST_F(Transform, EulerAnglesRoundTripInZxyOrder) {
    auto& o = engine->createObject("o");
    // Angles must come back within 0 to 360: 270 and 350 would fail here if returned as -90 and
    // -10, though the rotation is the same.
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{0, 270, 0}, glm::vec3{350, 45, 5}}) {
        o.setEulerAngles(e);
        expectNear(o.eulerAngles(), e);
    }
}

TEST_F(Transform, LookAtPointsForwardAtTargetEvenStraightUp) {
    auto& o = engine->createObject("o");
    o.lookAt({0, 0, -5});
    expectNear(o.forward(), {0, 0, -1});
    // Looking straight up is the special case, as the view direction is then parallel to the usual
    // up vector and gives no sideways axis.
    o.lookAt({0, 5, 0});
    expectNear(o.forward(), {0, 1, 0});
}

} // namespace
} // namespace sr
