/*
 * Checks how NavAgent moves its object: speed, height, facing, stopping, the states in which it
 * stands still, and the order among several agents. The agent() helper makes a walker, a test
 * gives it a destination, and frames() steps the engine at sixty frames a second, so a speed of 3
 * moves it 0.05 a frame.
 */
#include "engine_fixture.h"
#include "platform/nav/nav.h"

namespace sr {
namespace {

// Leaves room for the rounding that adds up over many small steps.
constexpr float kTolerance = 1e-3f;

class Agents : public test::EngineTest {
protected:
    NavAgent& agent(glm::vec3 at = {0, 0, 0}, float speed = 3.0f) {
        auto& object = engine->createObject("walker");
        object.setPosition(at);
        auto& a = object.add<NavAgent>();
        a.setSpeed(speed);
        return a;
    }
    glm::vec3 where(NavAgent& a) { return a.object().position(); }
};

TEST_F(Agents, WalkAtTheirSpeedInScaledTime) {
    struct Case {
        double timeScale;
        float expectedX;
    };
    // Sixty frames are one second at full scale: a speed of 3 covers 3 units, 1.5 at half scale
    // and none at zero. The distance left shrinks by the same amount, from 100 to 97 in the first
    // case.
    for (const Case c : {Case{1.0, 3.0f}, Case{0.5, 1.5f}, Case{0.0, 0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        auto& a = agent();
        a.setDestination({100, 0, 0});
        engine->clock().setTimeScale(c.timeScale);
        frames(60);
        EXPECT_NEAR(where(a).x, c.expectedX, kTolerance);
        EXPECT_NEAR(a.remainingDistance(), 100.0f - c.expectedX, kTolerance);
        // Clears the walker away, so each case starts with a fresh one.
        a.object().destroy();
    }
}

TEST_F(Agents, KeepTheirHeightAndFaceWhereTheyGo) {
    auto& a = agent({0, 2, 0});
    a.setDestination({0, 9, -10}); // the ground decides the height, not the destination
    // Ten frames of 0.05 carry it half a unit towards negative z.
    frames(10);
    EXPECT_NEAR(where(a).y, 2.0f, kTolerance);
    EXPECT_NEAR(where(a).z, -0.5f, kTolerance);
    const auto facing = a.object().forward();
    EXPECT_NEAR(facing.x, 0.0f, kTolerance);
    EXPECT_NEAR(facing.z, -1.0f, kTolerance);

    a.setDestination({10, 2, -0.5f});
    // One frame is enough to face the new way; the turn is not spread over time.
    frames(1);
    EXPECT_NEAR(a.object().forward().x, 1.0f, kTolerance);
}

TEST_F(Agents, StopAtTheirStoppingDistanceWithoutOvershooting) {
    auto& a = agent({0, 0, 0}, 3.0f);
    a.setStoppingDistance(2.0f);
    a.setDestination({0, 0, 4});
    // Two seconds would cover 6 units, so it is the stopping distance that holds it at 2.
    frames(120);
    EXPECT_NEAR(where(a).z, 2.0f, kTolerance);
    // Measured to the destination itself, not to the point where the agent stops.
    EXPECT_NEAR(a.remainingDistance(), 2.0f, kTolerance);

    a.setStoppingDistance(0);
    // Nearly 17 units a frame with 2 left to go, so the step has to be cut to the distance that
    // remains.
    a.setSpeed(1000);
    frames(1);
    EXPECT_NEAR(where(a).z, 4.0f, kTolerance) << "a fast agent lands on its destination";
}

TEST_F(Agents, StandWhenDisabledStoppedWithoutPathOrHidden) {
    auto& a = agent();
    EXPECT_FALSE(a.hasPath());
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    frames(10);
    EXPECT_EQ(where(a), glm::vec3(0.0f));

    a.setDestination({10, 0, 0});
    EXPECT_TRUE(a.hasPath());
    // Each way of standing still gets ten frames of its own and is then undone before the next, so
    // one that fails to hold would show as movement below.
    a.setEnabled(false);
    frames(10);
    a.setEnabled(true);
    a.setStopped(true);
    frames(10);
    a.setStopped(false);
    a.object().setActive(false);
    frames(10);
    EXPECT_EQ(where(a), glm::vec3(0.0f));

    // The path outlived all three: without a new destination the agent covers ten frames' worth,
    // half a unit.
    a.object().setActive(true);
    frames(10);
    EXPECT_NEAR(where(a).x, 0.5f, kTolerance);
    // Clearing the path leaves the agent where it is.
    a.resetPath();
    frames(10);
    EXPECT_NEAR(where(a).x, 0.5f, kTolerance);
}

TEST_F(Agents, ManyAgentsSurviveRemovalInTheMiddle) {
    std::vector<NavAgent*> all;
    for (int i = 0; i < 5; ++i) {
        all.push_back(&agent({0, 0, static_cast<float>(i)}));
        all.back()->setDestination({10, 0, static_cast<float>(i)});
    }
    // The pointers at 1 and 3 must not be used from here on; the loop below skips them.
    all[1]->object().destroy();
    all[3]->object().destroy();
    frames(20);
    EXPECT_EQ(engine->service<Navigation>().agentCount(), 3u);
    // Twenty frames of 0.05: those left keep their own places and pace after the removals.
    for (int i : {0, 2, 4}) EXPECT_NEAR(where(*all[i]).x, 1.0f, kTolerance);
}

// Agents move as if one after the other: one carried by an agent moved
// earlier in the same frame steps from where that left it, not from where
// it stood before.
TEST_F(Agents, OneRidingAnotherStepsFromWhereItWasCarried) {
    auto& carrier = agent({0, 0, 0}, 60.0f); // a unit a frame
    carrier.setDestination({100, 0, 0});
    auto& rider = engine->createObject("rider", &carrier.object()).add<NavAgent>();
    rider.setSpeed(0.6f); // a hundredth of a unit a frame
    // Straight ahead in z of the spot it is carried to, so a step from there leaves x at 1 and
    // adds 0.01 to z.
    rider.setDestination({1, 0, 10});
    frames(1);
    EXPECT_NEAR(where(carrier).x, 1.0f, kTolerance);
    EXPECT_NEAR(where(rider).x, 1.0f, kTolerance) << "stepped from where the carrier stood before the frame";
    EXPECT_NEAR(where(rider).z, 0.01f, kTolerance);
}

} // namespace
} // namespace sr
