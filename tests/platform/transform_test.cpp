#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace sr {
namespace {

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
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.forward(), {1, 0, 0});
}

TEST_F(Transform, EulerAnglesRoundTripInZxyOrder) {
    auto& o = engine->createObject("o");
    for (glm::vec3 e : {glm::vec3{10, 20, 30}, glm::vec3{0, 270, 0}, glm::vec3{350, 45, 5}}) {
        o.setEulerAngles(e);
        expectNear(o.eulerAngles(), e);
    }
}

TEST_F(Transform, LookAtPointsForwardAtTargetEvenStraightUp) {
    auto& o = engine->createObject("o");
    o.lookAt({0, 0, -5});
    expectNear(o.forward(), {0, 0, -1});
    o.lookAt({0, 5, 0});
    expectNear(o.forward(), {0, 1, 0});
}

} // namespace
} // namespace sr
