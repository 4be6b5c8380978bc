/*
 * Runs the scene props in small scenes built for each test and watches what they do over simulated
 * frames. PropsScene::load registers a builder, loads its scene and runs one frame; the test then
 * steps the world and reads positions, lights or collider flags by object name. The weapon
 * selection test installs the whole game instead and checks the rifle on display.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "props_world.h"
#include "characters/weapon_rotation.h"
#include "scenes/game.h"
#include "platform/physics/physics.h"
#include "scenes/props/climb_edge.h"
#include "scenes/props/drone.h"
#include "scenes/props/effects.h"
#include "scenes/props/lift.h"
#include "scenes/props/lights.h"
#include "scenes/props/patrol_vehicle.h"

namespace sr {
namespace {

// Builds a one-off scene with the given authoring and loads it.
struct PropsScene : ::testing::Test {
    testing::PropsWorld world;
    // Runs one frame after loading, so a moving prop may already be a frame's travel from its
    // start when the test first looks.
    void load(SceneBuilder build) {
        world.engine.scenes().add("PropsTest", std::move(build));
        world.engine.loadScene("PropsTest");
        world.frames(1);
    }
    // The name must belong to an object in the scene, since the result is dereferenced at once.
    SceneObject& named(const std::string& name) { return *world.engine.findObject(name); }
    Light& lightOf(const std::string& name) { return *named(name).get<Light>(); }
};

TEST_F(PropsScene, PatrolVehiclesDriveTheirRoutesAndFlashOncePerLap) {
    // The loop is 140 units long. At 10 units a second a lap takes 14 s, so 30 s hold two passes
    // of waypoint 2, at about 7 and 21 s.
    const std::vector<glm::vec3> block{{0, 0, 0}, {40, 0, 0}, {40, 0, 30}, {0, 0, 30}};
    load([&](Scene& scene) {
        addPatrolVehicle(scene, {"PoliceCar", block, 10, 2, 0.3f});
        addPatrolVehicle(scene, {"Van", {{100, 0, 0}, {130, 0, 0}, {130, 0, 20}}, 6, 0, 0.0f});
    });
    auto& car = named("PoliceCar");
    EXPECT_LT(glm::length(car.position()), 0.2f); // one frame from its first waypoint
    EXPECT_LT(glm::distance(named("Van").position(), glm::vec3(100, 0, 0)), 0.2f);

    auto& follower = *car.get<BetterWaypointFollower>();
    std::vector<double> passedTwo;
    int flashes = 0, last = 0;
    bool lit = false;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world.frames(1);
        const int waypoint = static_cast<int>(testing::numberField(follower, "lastWaypoint"));
        // lastWaypoint stays 2 until the next corner, so only the change to 2 counts as a pass.
        if (waypoint == 2 && last != 2) passedTwo.push_back(world.now());
        last = waypoint;
        const float intensity = lightOf("Headlights").intensity;
        EXPECT_TRUE(intensity == 1.5f || intensity == 8.0f) << intensity; // flashing or back at rest
        const bool now = intensity == 8.0f;
        // Counts the frame in which the light goes up, not each bright frame, so a flash lasting
        // many frames is one flash.
        if (now && !lit) ++flashes;
        lit = now;
    }
    ASSERT_GE(passedTwo.size(), 2u);
    // A pass is due a flash only once 0.3 s have gone by, the same 0.3 the car was given above.
    // One just before the end is not held against the count.
    const auto due = std::count_if(passedTwo.begin(), passedTwo.end(), [&](double t) { return t + 0.3 <= world.now(); });
    EXPECT_EQ(flashes, due);
}

TEST_F(PropsScene, LiftBeaconStreetLightAndDroneMoveOnTheirOwn) {
    load([](Scene& scene) {
        addLift(scene, "Lift", {5, 4, 5});
        addRotatingBeacon(scene, "Beacon", {0, 10, 0});
        addStreetLight(scene, "StreetLight", {-5, 0, 0});
        addDrone(scene, "Drone", {{0, 20, 0}, {30, 20, 0}, {30, 25, 30}});
    });
    const glm::quat beaconStart = named("Beacon").rotation();
    // The starting values lie outside what is expected, so that the first frames replace them.
    float dimmest = 10, brightest = 0, highest = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        world.frames(1);
        const float intensity = lightOf("StreetLightLamp").intensity;
        dimmest = std::min(dimmest, intensity);
        brightest = std::max(brightest, intensity);
        highest = std::max(highest, named("Lift").position().y);
    }
    EXPECT_NEAR(highest, 13.5f, 0.05f);
    EXPECT_LT(dimmest, 0.5f); // the lamp flickers
    EXPECT_FLOAT_EQ(brightest, 1.5f);
    // The absolute value is taken because a quaternion and its negative are the same rotation.
    // Below 0.999 means a turn of more than about 5 degrees.
    EXPECT_LT(std::fabs(glm::dot(named("Beacon").rotation(), beaconStart)), 0.999f);
    EXPECT_GT(named("Drone").position().x, 1.0f);
    EXPECT_EQ(named("StreetLightLamp").position(), glm::vec3(-5, 5, 0));
}

TEST_F(PropsScene, EffectsRemoveThemselves) {
    load([](Scene&) {});
    const Ref<SceneObject> blood(world.engine.spawn(*bloodTemplate(), {1, 1, 1}, glm::quat(1, 0, 0, 0)));
    const Ref<SceneObject> dust(world.engine.spawn(*impactDustTemplate(), {2, 0, 1}, glm::quat(1, 0, 0, 0)));
    // The checks bracket both lifetimes: dust is gone by 1.5 s, while blood outlasts that and is
    // gone by 3.1 s. Each Ref turns false once its object is destroyed.
    world.seconds(1.5);
    EXPECT_FALSE(dust);
    EXPECT_TRUE(blood);
    world.seconds(1.6);
    EXPECT_FALSE(blood);
}

TEST_F(PropsScene, ClimbEdgeOpensWhenThePlayerWalksUp) {
    load([](Scene& scene) {
        addClimbEdge(scene, {"WallEdge", {0, 1, 0}, {4, 2, 4}, {0, 4, 2}, {4, 1, 1}});
        auto& player = scene.create("Player", nullptr);
        // The player starts at x 10, well away from the edge at x 0, and is later set down at x 1.
        // Being kinematic, it stays where setPosition puts it.
        player.setPosition({10, 1, 0});
        player.add<CapsuleCollider>();
        player.add<RigidBody>().isKinematic = true;
    });
    auto& climb = *named("WallEdgeClimbTrigger").get<BoxCollider>();
    EXPECT_TRUE(climb.isTrigger);
    EXPECT_FALSE(climb.enabled);
    named("Player").setPosition({1, 1, 0});
    world.frames(1);
    EXPECT_TRUE(climb.enabled);
}

TEST(WeaponSelectionScene, DisplayRifleTurnsOnItsStand) {
    testing::PropsWorld world;
    installGame(world.engine);
    world.engine.loadScene(0);
    world.frames(3);
    // Clearing here keeps the messages of the first scene out of the check at the end.
    world.log->clear();
    world.engine.loadScene("WeaponSelection");
    world.frames(1);
    auto* rifle = world.engine.findObject("DisplayRifle");
    ASSERT_NE(rifle, nullptr);
    ASSERT_NE(rifle->get<WeaponRotation>(), nullptr);
    const glm::quat start = rifle->rotation();
    world.seconds(2);
    // Two seconds must give -30 degrees, or 15 degrees a second. Multiplying on the right turns
    // the rifle about its own y axis, not the world's.
    const glm::quat turned = start * glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::fabs(glm::dot(rifle->rotation(), turned)), 1.0f, 1e-5f);
    // The screen's own scene errors name their object; the offline backend's login may fail meanwhile.
    for (const auto& entry : world.log->entries())
        EXPECT_TRUE(entry.message.find("object \"") == std::string::npos &&
                    entry.message.find("menu data") == std::string::npos)
            << entry.message;
}

} // namespace
} // namespace sr
