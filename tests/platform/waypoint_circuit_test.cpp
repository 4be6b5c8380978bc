/*
 * Checks distances and points along a closed route of waypoints. Most tests use a square with
 * sides of 20, so a lap is 80 and each expected point can be counted off along the sides. The
 * circuit measures its waypoints once and keeps the result until refreshed; routes without length
 * or without waypoints are the edge cases.
 */
#include <gtest/gtest.h>

#include "props_world.h"
#include "platform/waypoints/route_distances.h"
#include "platform/waypoints/waypoint_circuit.h"

namespace sr {
namespace {

const std::vector<glm::vec3> kSquare{{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};

struct SquareCircuit : ::testing::Test {
    testing::PropsWorld world;
    WaypointCircuit* circuit = nullptr;
    void SetUp() override {
        auto& route = world.object("Route");
        circuit = &route.add<WaypointCircuit>();
        for (const auto& p : kSquare) circuit->waypoints.push_back(world.object("Waypoint", p, &route));
    }
};

TEST(RouteDistances, SquareLoopClosesBackToTheFirstPoint) {
    // One entry more than there are points: the last is the way back to the start, and so the
    // length of the lap.
    EXPECT_EQ(cumulativeRouteDistances(kSquare), (std::vector<float>{0, 20, 40, 60, 80}));
    // A single point closes onto itself, which adds a stretch of length 0.
    EXPECT_EQ(cumulativeRouteDistances({{3, 4, 0}}), (std::vector<float>{0, 0}));
}

TEST_F(SquareCircuit, PointsAlongTheRouteWrapBothWays) {
    struct Case {
        float distance;
        glm::vec3 position;
    };
    // Distances wrap by whole laps. 186.5 - 160 = 26.5, which is 20 along the first side and 6.5
    // up the second; -5 and -165 both become 75, 15 down the last side, where z is 5.
    const Case cases[] = {
        {0, {0, 0, 0}},     {20, {20, 0, 0}},   {40, {20, 0, 20}},  {60, {0, 0, 20}},
        {10, {10, 0, 0}},   {70, {0, 0, 10}},   {80, {0, 0, 0}},    {85, {5, 0, 0}},
        {186.5f, {20, 0, 6.5f}}, {-5, {0, 0, 5}}, {-80, {0, 0, 0}}, {-165, {0, 0, 5}},
    };
    for (const auto& c : cases) {
        const glm::vec3 got = circuit->routePoint(c.distance).position;
        EXPECT_NEAR(glm::distance(got, c.position), 0.0f, 1e-4f) << "distance " << c.distance;
        EXPECT_EQ(circuit->routePosition(c.distance), got);
    }
    EXPECT_FLOAT_EQ(circuit->length(), 80);
}

TEST_F(SquareCircuit, DirectionFollowsTheStretch) {
    EXPECT_EQ(circuit->routePoint(5).direction, glm::vec3(1, 0, 0));
    EXPECT_EQ(circuit->routePoint(75).direction, glm::vec3(0, 0, -1));
}

TEST_F(SquareCircuit, MovedWaypointsCountAfterRefresh) {
    // Makes the circuit measure itself before the move, so that the 80 below is the kept value and
    // not a new one.
    circuit->length();
    circuit->waypoints[1]->setPosition({40, 0, 0});
    EXPECT_FLOAT_EQ(circuit->length(), 80);
    circuit->refresh();
    // The moved corner makes the lap 40 + 28.3 + 20 + 20, about 108.3.
    EXPECT_GT(circuit->length(), 80);
}

TEST(WaypointCircuit, RouteWithoutLengthStaysAtItsWaypoint) {
    testing::PropsWorld world;
    auto& circuit = world.object("Route").add<WaypointCircuit>();
    circuit.waypoints.push_back(world.object("Only", {1, 2, 3}));
    circuit.waypoints.push_back(world.object("Same", {1, 2, 3}));
    // Both waypoints share one place, so the lap is 0 and there is nothing to wrap 57 by or to
    // take a direction from.
    EXPECT_EQ(circuit.routePoint(57).position, glm::vec3(1, 2, 3));
    EXPECT_EQ(circuit.routePoint(-3).direction, glm::vec3(0));
}

TEST(WaypointCircuit, WithoutWaypointsSaysSo) {
    testing::PropsWorld world;
    auto& circuit = world.object("Route").add<WaypointCircuit>();
    EXPECT_THROW(circuit.routePoint(0), std::runtime_error);
}

} // namespace
} // namespace sr
