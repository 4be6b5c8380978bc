/*
 * Steps rigid bodies through a running engine and checks their velocity and position after forces,
 * gravity, freezing, kinematic switches, pause and zero mass. Each test makes objects through
 * body(), sets fields or adds forces, lets frames() run the physics pass and reads positions back
 * through where(). The expected numbers rest on a frame of 1/60 second, so 60 frames at time scale
 * 1 make one second. A force shows in the velocity only after the next pass has run.
 */
#include <functional>

#include "physics_fixture.h"

namespace sr {
namespace {

constexpr float kTolerance = 1e-4f;

class Bodies : public test::PhysicsTest {
protected:
    // Each object gets the same name, "body", which the zero mass test looks for in the log. The
    // object stays with the engine, so the reference must not outlive it.
    RigidBody& body(glm::vec3 at = {0, 0, 0}) {
        auto& object = engine->createObject("body");
        object.setPosition(at);
        return object.add<RigidBody>();
    }
    glm::vec3 where(RigidBody& b) { return b.object().position(); }
};

TEST_F(Bodies, ForceActsOverOneStepAndImpulseAtOnce) {
    auto& b = body();
    b.mass = 2.0f;
    b.addForce({120, 0, 0}); // 120 / 2 * (1/60) = 1 unit per second
    frames(1);
    EXPECT_NEAR(b.velocity.x, 1.0f, kTolerance);
    // The first frame already moved the body at its new speed, so 1 + 59 frames at 1 unit per
    // second give x = 1.
    frames(59);
    EXPECT_NEAR(where(b).x, 1.0f, kTolerance) << "the force lasted one step; the velocity stays";

    // An impulse has no time factor: 4 / mass 2 = 2 units per second.
    b.addForce({0, 0, 4}, ForceMode::Impulse);
    frames(1);
    EXPECT_NEAR(b.velocity.z, 2.0f, kTolerance);
}

TEST_F(Bodies, GravityOnlyWhenAsked) {
    auto& still = body();
    auto& falling = body();
    falling.useGravity = true;
    frames(60);
    EXPECT_EQ(where(still), glm::vec3(0.0f));
    EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3f);
    // Speed is updated before position, so the fall is about 9.81 * 61 / 120 = 4.99; the bound is
    // loose on purpose of the check, which is only that the body fell.
    EXPECT_LT(where(falling).y, -4.0f);
}

TEST_F(Bodies, KinematicAndFrozenBodiesStayPut) {
    auto& kinematic = body();
    kinematic.isKinematic = true;
    kinematic.addForce({0, 0, 100}, ForceMode::Impulse);
    kinematic.useGravity = true;

    auto& frozen = body();
    frozen.useGravity = true;
    frozen.velocity = {3, 3, 3};
    frozen.constraints = Freeze::All;
    frozen.addForce({50, 0, 0}, ForceMode::Impulse);

    auto& rail = body();
    rail.useGravity = true;
    // Only x stays free, so both gravity and the z part of the velocity must come to nothing.
    rail.constraints = Freeze::PositionY | Freeze::PositionZ;
    rail.velocity = {1, 0, 1};

    frames(60);
    EXPECT_EQ(where(kinematic), glm::vec3(0.0f));
    kinematic.isKinematic = false;
    frames(1);
    EXPECT_EQ(where(kinematic).z, 0.0f) << "forces on a kinematic body are dropped, not saved";
    EXPECT_EQ(where(frozen), glm::vec3(0.0f));
    // 61 frames have run by now, 60 and then one more after the switch, hence the extra 1/60.
    EXPECT_NEAR(where(rail).x, 1.0f + 1.0f / 60, kTolerance);
    EXPECT_EQ(where(rail).y, 0.0f);
    EXPECT_EQ(where(rail).z, 0.0f);
}

// The pass leaves kinematic bodies out by what they were switched to, so a
// body switched or pushed among a crowd of kinematic ones must still move,
// or stay, as the pass finds it.
TEST_F(Bodies, SwitchingKindAmongAKinematicCrowd) {
    struct Case {
        const char* what;
        std::function<void(RigidBody&)> before; // the frame's steps ahead of the pass
        // Expected z after one frame: a speed of 6, or an impulse of 6 on the default mass of 1,
        // gives 6 / 60 = 0.1.
        float movedZ;
    };
    const Case cases[] = {
        {"dynamic among kinematic ones", [](RigidBody& b) { b.velocity = {0, 0, 6}; }, 0.1f},
        {"pushed while kinematic, switched in the same frame",
         [](RigidBody& b) {
             b.isKinematic = true;
             b.addForce({0, 0, 6}, ForceMode::Impulse);
             b.isKinematic = false;
         },
         0.1f},
        {"pushed, then switched to kinematic", [](RigidBody& b) {
             b.addForce({0, 0, 6}, ForceMode::Impulse);
             b.isKinematic = true;
         },
         0.0f},
        {"switched by its inspected field", [](RigidBody& b) {
             b.velocity = {0, 0, 6};
             Inspector in;
             b.inspect(in);
             // Writes the field from text through its slot, both ways, so the pass must pick up a
             // switch that no assignment in code has made.
             ASSERT_TRUE(parseField(in.findField("isKinematic")->slot, "true"));
             ASSERT_TRUE(b.isKinematic);
             ASSERT_TRUE(parseField(in.findField("isKinematic")->slot, "false"));
         },
         0.1f},
        {"bodies ahead of it destroyed", [this](RigidBody& b) {
             b.velocity = {0, 0, 6};
             for (auto* other : engine->findAllWithTag("Crowd"))
                 if (other != &b.object()) other->destroy();
             frames(1); // the destroyed bodies leave the list
             // The frame above has already moved the body by 0.1; back at the origin, the measured
             // frame adds its own 0.1.
             b.object().setPosition({0, 0, 0});
         },
         0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        engine = makeEngine();
        RigidBody* mover = nullptr;
        for (int i = 0; i < 21; ++i) {
            auto& b = body();
            b.object().setTag("Crowd");
            // The mover sits inside the list, with 13 kinematic bodies ahead of it and 7 behind.
            if (i == 13) mover = &b;
            else b.isKinematic = true;
        }
        c.before(*mover);
        frames(1);
        EXPECT_NEAR(where(*mover).z, c.movedZ, kTolerance);
        // Only the case that ends kinematic goes on; had its impulse of 6 been saved, z would now
        // be 0.1.
        if (!mover->isKinematic) continue;
        mover->isKinematic = false;
        frames(1);
        EXPECT_EQ(where(*mover).z, 0.0f) << "forces taken while kinematic are dropped by the pass";
    }
}

TEST_F(Bodies, PausedWorldHoldsBodiesAndTheirForces) {
    auto& b = body();
    b.velocity = {6, 0, 0};
    engine->clock().setTimeScale(0);
    b.addForce({0, 0, 60});
    frames(30);
    EXPECT_EQ(where(b), glm::vec3(0.0f));
    engine->clock().setTimeScale(0.5);
    // At half speed the step is 1/120 second: 60 / 120 = 0.5 for the speed along z, and 6 / 120 =
    // 0.05 for the way along x.
    frames(1);
    EXPECT_NEAR(b.velocity.z, 0.5f, kTolerance) << "the waiting force applies over the first scaled step";
    EXPECT_NEAR(where(b).x, 0.05f, kTolerance);
}

TEST_F(Bodies, MasslessBodyIsLoggedWithItsObjectAndMoves) {
    auto& b = body();
    b.mass = 0;
    b.addForce({0, 6, 0}, ForceMode::Impulse);
    frames(1);
    EXPECT_TRUE(capture->hasLine("RigidBody on \"body\" has mass 0; using 1"));
    EXPECT_NEAR(b.velocity.y, 6.0f, kTolerance);
}

} // namespace
} // namespace sr
