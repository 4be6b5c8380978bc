/*
 * Checks callOperationLater, which runs an operation of a component by its name after a delay in
 * game time. Each test queues calls on a Horn, steps the world at sixty frames a second, and reads
 * the horn's times or the log.
 */
#include <gtest/gtest.h>

#include "props_world.h"
#include "platform/core/named_call.h"

namespace sr {
namespace {

using testing::Horn;

struct NamedCall : ::testing::Test {
    // Members are built in this order: the car needs the world, and the horn needs the car.
    testing::PropsWorld world;
    SceneObject& car = world.object("Car");
    Horn& horn = car.add<Horn>();
};

TEST_F(NamedCall, RunsTheOperationAfterItsDelayInGameTime) {
    world.frames(6); // 0.1 s
    callOperationLater(horn, "Sound", 0.5);
    // One frame short of the half second; the next brings the clock to 0.6.
    world.frames(29);
    EXPECT_TRUE(horn.soundedAt.empty());
    world.frames(1);
    ASSERT_EQ(horn.soundedAt.size(), 1u);
    EXPECT_NEAR(horn.soundedAt[0], 0.6, 1e-9);
}

TEST_F(NamedCall, WaitsWhileTheWorldIsPaused) {
    callOperationLater(horn, "Sound", 0.25);
    world.pause();
    world.frames(120);
    EXPECT_TRUE(horn.soundedAt.empty());
    world.engine.clock().setTimeScale(1.0);
    world.seconds(0.25);
    EXPECT_EQ(horn.soundedAt.size(), 1u);
}

TEST_F(NamedCall, UnknownOrFailingOperationsAreLoggedNotFatal) {
    callOperationLater(horn, "Honk", 0);
    callOperationLater(horn, "Jam", 0);
    // Queued last, so it also shows that the two failures before it do not stop later calls.
    callOperationLater(horn, "Sound", 0);
    world.frames(1);
    EXPECT_TRUE(world.log->hasLine("Horn has no operation \"Honk\""));
    EXPECT_TRUE(world.log->hasLineContaining("horn jammed (object \"Car\", Horn.Jam)"));
    EXPECT_EQ(horn.soundedAt.size(), 1u);
}

TEST_F(NamedCall, IsDroppedWhenTheTargetIsGone) {
    callOperationLater(horn, "Sound", 0.1);
    car.destroy();
    // Twice the delay, so the call has come due without its target.
    world.frames(12);
    EXPECT_FALSE(world.log->hasLineContaining("Horn"));
}

} // namespace
} // namespace sr
