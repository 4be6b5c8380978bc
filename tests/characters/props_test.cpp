/*
 * Tests small scene props in a bare world: a lift, two rotators, a flickering light, a timed
 * remover and a trigger that switches on another. Each test adds a behaviour to an object, steps
 * the world by frames or seconds and compares the result with values worked out from the clock.
 * Private state is read by field name through numberField. Pausing sets the game clock still while
 * frames go on, which shows which props follow game time.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "characters/destroy_object.h"
#include "characters/edge_climb_trigger_activate.h"
#include "characters/light_behavior_auto.h"
#include "props_world.h"
#include "characters/ring_lift.h"
#include "characters/rotate.h"
#include "characters/weapon_rotation.h"
#include "platform/physics/physics.h"

namespace sr {
namespace {

using testing::numberField;

// The rotation angle is twice the arc cosine of the dot product, so a dot of 0.966 gives about 30
// degrees. The absolute value is taken because q and -q are the same rotation, and the cap at 1
// keeps rounding from pushing acos out of its domain.
float angleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

struct Props : ::testing::Test {
    testing::PropsWorld world;
};

TEST_F(Props, RingLiftRidesNineAndAHalfUnitsAboveWhereItStartedOnTheGameClock) {
    auto& lift = world.object("Lift", {3, 4, -2});
    auto& ring = lift.add<RingLift>();
    ring.min = 0; // authored values are overwritten at start
    ring.max = 3;
    struct Case {
        double time;
        float height;
    };
    // The lift travels 2 units per second between 4 and 13.5. At 6 s it has covered 12 units, 2.5
    // past the top, so it is back down at 11; at 9.5 s it has covered 19 and stands at 4 again.
    // Times must ascend, as the world only steps forward.
    for (const Case c : {Case{1, 6}, Case{4.75, 13.5f}, Case{6, 11}, Case{9.5, 4}, Case{14.25, 13.5f}}) {
        world.seconds(c.time - world.now());
        EXPECT_NEAR(lift.position().y, c.height, 1e-3f) << "at " << c.time << " s";
        EXPECT_EQ(lift.position().x, 3);
        EXPECT_EQ(lift.position().z, -2);
    }
    EXPECT_EQ(numberField(ring, "min"), 4);
    EXPECT_EQ(numberField(ring, "max"), 13.5);
}

TEST_F(Props, RingLiftJoinsThePhaseOfTheClockWhenItAppearsLate) {
    world.seconds(2);
    auto& lift = world.object("Lift", {0, 1, 0});
    lift.add<RingLift>();
    world.frames(1);
    // Height follows the whole clock, not the time since the lift appeared, so it jumps to about 5
    // in its first frame instead of starting from 1.
    EXPECT_NEAR(lift.position().y, 1 + 2 * world.now(), 1e-3f);
}

TEST_F(Props, RotateOverwritesOtherTurnsWithItsOwnAngles) {
    auto& sign = world.object("Sign");
    sign.setEulerAngles({10, 30, 0});
    sign.add<Rotate>();
    world.frames(1);
    // The turn is 100 degrees per second, hence 100/60 in one frame, added to the yaw of 30 it
    // found at its start.
    EXPECT_LT(angleBetween(sign.rotation(), quatFromEuler({10, 30 + 100.0f / 60, 0})), 1e-2f);
    sign.setEulerAngles({45, 0, 20}); // a tilt from elsewhere
    world.frames(1);
    EXPECT_LT(angleBetween(sign.rotation(), quatFromEuler({10, 30 + 200.0f / 60, 0})), 1e-2f);
    // 3.6 s at 100 degrees per second is exactly 360.
    world.seconds(3.6); // past a whole turn
    EXPECT_LT(angleBetween(sign.rotation(), quatFromEuler({10, 30 + 200.0f / 60 + 360, 0})), 1e-2f);
}

TEST_F(Props, WeaponRotationTurnsBackwardsAboutItsOwnUpAxis) {
    auto& rifle = world.object("Rifle");
    const glm::quat tilted = quatFromEuler({0, 0, 30});
    rifle.setRotation(tilted);
    rifle.add<WeaponRotation>();
    world.seconds(2);
    // 15 degrees per second backwards for 2 s. Multiplying on the right turns about the rifle's
    // own tilted axis; on the left it would turn about the world's.
    const glm::quat expected = tilted * glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(angleBetween(rifle.rotation(), expected), 1e-2f);
}

// The curve's time is stretched by GraphScaleX and its value divided by GraphScaleY: 1 s into a
// period reads the key at 0.5, and 8 / 4 gives intensity 2. Sampling on a key keeps the result
// free of how the curve blends between keys.
struct StreetLight : Props {
    SceneObject& lamp = world.object("Lamp");
    Light& light = lamp.add<Light>();
    LightBehaviorAuto* driver = nullptr;
    void SetUp() override {
        driver = &lamp.add<LightBehaviorAuto>();
        driver->LightCurve = Curve({{0, 0}, {0.5f, 8}, {1, 0}});
        driver->GraphScaleX = 2;
        driver->GraphScaleY = 4;
    }
    // Frames until the driver begins a new period.
    void untilNewPeriod() {
        // The loop ends only when startTime changes, so the driver must be running when this is
        // called.
        const double began = numberField(*driver, "startTime");
        while (numberField(*driver, "startTime") == began) world.frames(1);
    }
};

TEST_F(StreetLight, IntensityIsTwoOneSecondIntoEveryPeriod) {
    world.seconds(1);
    EXPECT_NEAR(light.intensity, 2.0f, 1e-3f);
    for (int period = 0; period < 3; ++period) {
        untilNewPeriod();
        world.seconds(1);
        EXPECT_NEAR(light.intensity, 2.0f, 1e-3f) << "period " << period + 2;
    }
}

TEST_F(StreetLight, EnablingAgainRestartsThePeriod) {
    world.seconds(1.5);
    driver->setEnabled(false);
    world.seconds(0.7);
    driver->setEnabled(true);
    // No frame has run since enabling, so the restart happens in the enabling itself.
    EXPECT_DOUBLE_EQ(numberField(*driver, "startTime"), world.now());
    world.seconds(1);
    EXPECT_NEAR(light.intensity, 2.0f, 1e-3f);
}

TEST_F(Props, LightWithoutALightIsReportedOnce) {
    world.object("Pole").add<LightBehaviorAuto>();
    world.frames(10);
    EXPECT_EQ(world.log->entries().size(), 1u);
    EXPECT_TRUE(world.log->hasLineContaining("no light on the object (object \"Pole\", LightBehaviorAuto.onBeforeFirstFrame)"));
}

TEST_F(Props, DestroyObjectRemovesItsObjectAfterTSecOfGameTime) {
    auto& blood = world.object("Blood");
    blood.add<DestroyObject>().TSec = 1.5f;
    // This reference tests false once the object is gone, so it can be checked after the removal.
    const Ref<SceneObject> alive(blood);
    world.frames(1); // starts here
    world.seconds(0.5);
    world.pause();
    // These paused frames would be 5 s of running time, far over the 1.5 s limit, yet only 0.5 +
    // 0.9 + 0.1 s count.
    world.frames(300);
    world.engine.clock().setTimeScale(1);
    world.seconds(0.9);
    EXPECT_TRUE(alive);
    world.seconds(0.1);
    EXPECT_FALSE(alive);
}

TEST_F(Props, EdgeClimbSwitchesItsTriggerOnForAnyEntrantAndLeavesItOn) {
    auto& ledge = world.object("Ledge", {0, 5, 0}).add<BoxCollider>();
    ledge.isTrigger = true;
    ledge.enabled = false;
    auto& approach = world.object("Approach").add<BoxCollider>();
    approach.isTrigger = true;
    approach.size = glm::vec3(4);
    approach.object().add<EdgeClimbTriggerActivate>().triggerToActivate = ledge;

    // The approach box reaches 2 units from the origin, so a sphere of radius 0.5 is clear of it
    // at x = 10 and inside at x = 1.
    auto& crate = world.object("Crate", {10, 0, 0}); // not the player: nothing is checked
    crate.add<SphereCollider>().radius = 0.5f;
    crate.add<RigidBody>().isKinematic = true;
    world.frames(2);
    EXPECT_FALSE(ledge.enabled);
    crate.setPosition({1, 0, 0});
    world.frames(1);
    EXPECT_TRUE(ledge.enabled);
    crate.setPosition({10, 0, 0});
    world.frames(2);
    EXPECT_TRUE(ledge.enabled);
}

TEST_F(Props, NothingMovesOrFlickersWhilePaused) {
    auto& lift = world.object("Lift", {0, 4, 0});
    lift.add<RingLift>();
    auto& sign = world.object("Sign");
    sign.add<Rotate>();
    auto& rifle = world.object("Rifle");
    rifle.add<WeaponRotation>();
    auto& lamp = world.object("Lamp");
    auto& light = lamp.add<Light>();
    auto& driver = lamp.add<LightBehaviorAuto>();
    driver.LightCurve = Curve({{0, 0}, {1, 10}});
    // Moves every prop off its starting pose, so the values held below are ones reached in motion.
    world.seconds(0.4);

    const auto height = lift.position().y;
    const auto signTurn = sign.rotation();
    const auto rifleTurn = rifle.rotation();
    const auto intensity = light.intensity;
    world.pause();
    world.frames(120);
    EXPECT_EQ(lift.position().y, height);
    EXPECT_LT(angleBetween(sign.rotation(), signTurn), 1e-3f);
    EXPECT_EQ(rifle.rotation(), rifleTurn);
    EXPECT_EQ(light.intensity, intensity);
}

} // namespace
} // namespace sr
