/*
 * Tests a follower that runs round a closed circuit of waypoints by chasing a point ahead of it on
 * the route. The fixture builds a square route and hands it to a follower, and the tests step the
 * world and read private fields such as progressDistance, lastWaypoint and currentSpeed by name.
 * Progress along the route picks the chased point and the current segment; that segment drives the
 * optional speed factors and delayed calls. Both options rely on tables with one entry per
 * waypoint, so sizing them and running with short ones are covered too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "props_world.h"
#include "characters/way_point_follower.h"

namespace sr {
namespace {

using testing::numberField;
using testing::setField;

using testing::Horn;

// A square of four waypoints 20 units apart: table 0, 20, 40, 60, 80.
struct SquareRoute : ::testing::Test {
    testing::PropsWorld world;
    WaypointCircuit* circuit = nullptr;

    void SetUp() override { circuit = &route(20); }

    WaypointCircuit& route(float side) {
        auto& root = world.object("Route");
        auto& made = root.add<WaypointCircuit>();
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), glm::vec3(1, 0, 1), glm::vec3(0, 0, 1)})
            made.waypoints.push_back(world.object("Waypoint", p * side, &root));
        return made;
    }
    // A template so that the derived BetterWaypointFollower can use the same set-up. The circuit
    // has to be assigned before the first frame, when the follower reports a missing one.
    template <class F = WayPointFollower>
    F& follower(WaypointCircuit& on) {
        auto& f = world.object("Bus").add<F>();
        f.circuit = on;
        return f;
    }
    WayPointFollower& follower() { return follower(*circuit); }
    // Starting at 50 with the same speed factor at every waypoint.
    WayPointFollower& varying(float factor) {
        auto& f = follower();
        f.varyingSpeed = true;
        f.initialSpeed = 50;
        f.waypointSpeedFactors.assign(4, factor);
        return f;
    }
    static double field(WayPointFollower& f, const char* name) { return numberField(f, name); }
};

TEST_F(SquareRoute, StartsAtTheFirstWaypointLookingAheadAlongTheWrappedRoute) {
    auto& bus = follower();
    bus.object().setPosition({7, 7, 7});
    // Start still runs while paused, so the snap from (7, 7, 7) to the first waypoint is seen
    // without any travel added to it.
    world.pause(); // the start and the frame's look, no travel
    world.frames(1);
    EXPECT_EQ(bus.object().position(), glm::vec3(0));
    EXPECT_EQ(field(bus, "currentSpeed"), 50);
    // The frame looks 100 ahead, which wraps to waypoint 1.
    EXPECT_NEAR(glm::distance(bus.object().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    // The reset looks 100 + 6.576 ahead: 6.576 along the second side.
    bus.ResetWaypointCircuit();
    // 106.576 less one lap of 80 is 26.576: all 20 of the first side and 6.576 of the second, seen
    // from the origin where the bus still stands.
    const glm::vec3 expected = glm::normalize(glm::vec3(20, 0, 6.576f));
    EXPECT_NEAR(glm::distance(bus.object().forward(), expected), 0.0f, 1e-4f);
}

TEST_F(SquareRoute, LapWrapsProgressAndSelectsTheFirstSegment) {
    auto& bus = follower();
    world.frames(1);
    // 85 lies 5 past the lap of 80. The clock is paused for the next frame, so the wrapped value
    // is not blurred by new travel.
    setField(bus, "progressDistance", "85");
    setField(bus, "lastWaypoint", "3");
    world.pause();
    world.frames(1);
    EXPECT_FLOAT_EQ(field(bus, "progressDistance"), 5);
    EXPECT_EQ(field(bus, "lastWaypoint"), 0);
}

TEST_F(SquareRoute, RunsRoundTheRouteAtRouteSpeed) {
    auto& bus = follower<BetterWaypointFollower>(*circuit);
    world.frames(1);
    glm::vec3 before = bus.object().position();
    int passedOne = -1;
    // 200 frames at 50 units per second cover about 167 units, a little over two laps, so the wrap
    // is crossed while every step is checked.
    for (int frame = 1; frame <= 200; ++frame) {
        world.frames(1);
        const glm::vec3 now = bus.object().position();
        // The bus passes straight toward the chased point at full speed, so each step is 50/60,
        // about 0.83 units, on corners as well.
        EXPECT_NEAR(glm::distance(before, now), 50.0f / 60.0f, 1e-3f) << "frame " << frame;
        // It ran at a point 10 or more units ahead of where it stood.
        const auto chased = circuit->routePosition(static_cast<float>(field(bus, "progressDistance")));
        EXPECT_GE(glm::distance(chased, before), 10.0f) << "frame " << frame;
        before = now;
        // Later laps reach waypoint 1 again; only the first passing is recorded.
        if (passedOne < 0 && field(bus, "lastWaypoint") == 1) {
            passedOne = frame;
            EXPECT_GE(field(bus, "progressDistance"), 20);
        }
    }
    EXPECT_GT(passedOne, 0);
    EXPECT_LT(field(bus, "progressDistance"), 80);
}

TEST_F(SquareRoute, NeutralVaryingSpeedSnapsJustBelowRouteSpeed) {
    auto& bus = varying(1);
    world.frames(1);
    // The target speed is 50 raised to the factor, less 0.99. With factor 1 that is 49.01, reached
    // from 50 within a single frame.
    EXPECT_FLOAT_EQ(field(bus, "currentSpeed"), 49.01f);
}

TEST_F(SquareRoute, FasterWaypointClimbsAtTheRateOfChange) {
    auto& bus = varying(1.1f);
    const double target = std::pow(50.0, 1.1) - 0.99;
    EXPECT_NEAR(target, 72.94, 0.01);
    // 12 frames are 0.2 s, so the speed climbs by 50 * 0.2 = 10 from 50 to 60. The remaining 12.94
    // takes about 0.26 s, so the further second ends with the speed held at the target.
    world.frames(12);
    EXPECT_NEAR(field(bus, "currentSpeed"), 60, 1e-3); // 50 units per second per second
    world.seconds(1);
    EXPECT_NEAR(field(bus, "currentSpeed"), target, 1e-3);
}

TEST_F(SquareRoute, WaypointCallRunsOncePerLapAfterItsDelay) {
    auto& bus = follower();
    auto& horn = world.object("Horn").add<Horn>();
    // Sizes the call tables to the four waypoints; the writes at index 2 below need that done
    // first.
    bus.InitializeInvoke();
    bus.invokeMethods = true;
    bus.invokeWaypointEnabled[2] = true;
    bus.invokeNames[2] = "Sound";
    bus.invokeDelay[2] = 0.25f;
    bus.invokeObject[2] = horn;

    std::vector<double> passedAt;
    int last = 0;
    for (int frame = 0; frame < 60 * 5; ++frame) { // a lap takes about 1.6 s
        world.frames(1);
        const int now = static_cast<int>(field(bus, "lastWaypoint"));
        // lastWaypoint keeps its value for many frames, so only the change to 2 counts as a
        // passing.
        if (now == 2 && last != 2) passedAt.push_back(world.now());
        last = now;
    }
    ASSERT_GE(passedAt.size(), 3u);
    // A passing in the last quarter second has its call still pending, so only those whose delay
    // has run out are expected to have sounded. The small allowance absorbs rounding in the clock.
    const auto due = std::count_if(passedAt.begin(), passedAt.end(), [&](double t) { return t + 0.25 <= world.now() + 1e-9; });
    ASSERT_EQ(horn.soundedAt.size(), static_cast<std::size_t>(due));
    for (std::size_t i = 0; i < horn.soundedAt.size(); ++i) EXPECT_NEAR(horn.soundedAt[i], passedAt[i] + 0.25, 1e-6);
}

TEST_F(SquareRoute, HoldsStillWhenPausedOrStanding) {
    auto& bus = follower();
    world.seconds(0.5);
    const glm::vec3 at = bus.object().position();
    const double progress = field(bus, "progressDistance");

    world.pause();
    world.frames(30);
    EXPECT_EQ(bus.object().position(), at);
    EXPECT_EQ(field(bus, "progressDistance"), progress);

    world.engine.clock().setTimeScale(1.0);
    // With varying speed off the new route speed applies at once, so the bus stops without
    // coasting.
    bus.routeSpeed = 0;
    world.frames(30);
    EXPECT_EQ(bus.object().position(), at);
    EXPECT_EQ(field(bus, "progressDistance"), progress);
}

TEST_F(SquareRoute, RouteWithNoPointTenUnitsAwaySearchesOneLapAFrame) {
    auto& small = route(2); // every point within 3 units of the follower
    auto& bus = follower(small);
    world.frames(1);
    // The search for a point 10 units away gives up after one lap of 8, plus at most 50 * 0.8 /
    // 60, about 0.67, giving a bound of 8.67.
    EXPECT_LE(field(bus, "progressDistance"), 8 + 50 * 0.8 / 60);
    EXPECT_GT(glm::length(bus.object().position()), 0.0f); // still runs toward the last point taken
}

TEST_F(SquareRoute, EditingAidsSizeTablesToTheRoute) {
    auto& bus = follower();
    world.frames(2); // running: tables not in use are left as authored for the aids
    EXPECT_TRUE(bus.waypointSpeedFactors.empty());
    EXPECT_TRUE(bus.invokeObject.empty());
    bus.routeSpeed = 30;
    bus.waypointSpeedFactors = {2, 2, 2, 2};
    // Four entries match four waypoints, so neither the factors nor initialSpeed change. With one
    // entry the table is refilled with 1 and initialSpeed is taken from routeSpeed.
    bus.InitializeSpeeds(); // already sized: untouched
    EXPECT_EQ(bus.waypointSpeedFactors, (std::vector<float>{2, 2, 2, 2}));
    EXPECT_EQ(bus.initialSpeed, 0);
    bus.waypointSpeedFactors = {2};
    bus.InitializeSpeeds();
    EXPECT_EQ(bus.waypointSpeedFactors, (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(bus.initialSpeed, 30);

    bus.initialSpeed = 0;
    bus.invokeNames = {"a", "b", "c", "d"};
    // Although invokeNames already has four entries, the size of invokeObject decides, so the
    // names are wiped and initialSpeed is set again. Once the object table holds four, a second
    // call keeps what was entered.
    bus.InitializeInvoke(); // keyed on the object table, which is empty
    EXPECT_EQ(bus.invokeNames, std::vector<std::string>(4));
    EXPECT_EQ(bus.invokeWaypointEnabled, std::vector<bool>(4, false));
    EXPECT_EQ(bus.invokeDelay, std::vector<float>(4, 0));
    EXPECT_EQ(bus.invokeObject.size(), 4u);
    EXPECT_EQ(bus.initialSpeed, 30);
    bus.invokeNames[1] = "kept";
    bus.InitializeInvoke();
    EXPECT_EQ(bus.invokeNames[1], "kept");
}

TEST_F(SquareRoute, SwitchesTurnedOnAfterTheStartReadShortTablesAsNeutral) {
    auto& bus = follower();
    world.frames(2);
    bus.varyingSpeed = true;
    bus.invokeMethods = true;
    bus.invokeWaypointEnabled = {true, true, true, true}; // no names, delays or objects
    // Longer than the 1.6 s lap, so every waypoint is passed with its call enabled but its name,
    // delay and object absent.
    world.seconds(2);
    EXPECT_FLOAT_EQ(field(bus, "currentSpeed"), 49.01f);
    for (const auto& e : world.log->entries()) EXPECT_NE(e.level, LogLevel::Error) << formatEntry(e);
}

TEST_F(SquareRoute, ShortTablesAreReportedAndRunAsNeutral) {
    auto& bus = varying(1);
    // Waypoints 2 and 3 have no factor; they count as factor 1, which gives the same 49.01 as a
    // full table of ones.
    bus.waypointSpeedFactors.resize(2);
    bus.invokeMethods = true;
    bus.invokeWaypointEnabled = {false, true};
    world.seconds(2);
    EXPECT_TRUE(world.log->hasLineContaining("waypointSpeedFactors has fewer entries than the circuit has waypoints (object \"Bus\""));
    EXPECT_TRUE(world.log->hasLineContaining("invokeNames has fewer entries"));
    EXPECT_FLOAT_EQ(field(bus, "currentSpeed"), 49.01f);
}

TEST_F(SquareRoute, MissingCircuitIsReportedOnce) {
    auto& bus = world.object("Lost").add<WayPointFollower>();
    world.frames(10);
    // A single entry after ten frames: the report comes from the start step and is not repeated by
    // later frames.
    EXPECT_EQ(world.log->entries().size(), 1u);
    EXPECT_TRUE(world.log->hasLineContaining("(object \"Lost\", WayPointFollower.onBeforeFirstFrame)"));
    EXPECT_EQ(bus.object().position(), glm::vec3(0));
}

} // namespace
} // namespace sr
