/*
 * Runs each camera behaviour for a counted number of fixed headless frames and compares the
 * camera's position or direction with values worked out by hand. The scenes are bare points in
 * space, so only the component under test moves the camera. Frames last 1/60 s, which lets the
 * tests turn speeds and durations into exact expectations.
 */
#include <numbers>

#include "engine_fixture.h"
#include "shot/cam_look_at.h"
#include "shot/cam_script.h"
#include "shot/camera_tweener.h"
#include "shot/moving_bullet_cam.h"

namespace sr {
namespace {

class Cameras : public test::EngineTest {
protected:
    SceneObject& point(const std::string& name, glm::vec3 position, glm::vec3 euler = {}) {
        auto& o = engine->createObject(name);
        o.setPosition(position);
        o.setEulerAngles(euler);
        return o;
    }
    // The clamp matters for nearly parallel vectors: rounding can push their dot product just
    // above 1, where acos would return NaN.
    float angleBetween(glm::vec3 a, glm::vec3 b) {
        return std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
    }
    // Rounds to whole frames, so the real duration can differ from the request by up to half a
    // frame. Tolerances in the tests have to allow for that.
    void gameSeconds(double seconds) { frames(static_cast<int>(std::lround(seconds / kHeadlessFrameTime))); }
};

TEST_F(Cameras, TweenerWithOneViewpointPlacesTheCameraThereAndNeverMovesIt) {
    auto& camera = point("Camera", {5, 5, 5});
    auto& only = point("View0", {1, 2, 3}, {0, 90, 0});
    auto& tweener = engine->createObject("Rig").add<CameraTweener>();
    tweener.tweenableCamera = camera;
    tweener.positions = {only};
    frames(120);
    EXPECT_EQ(camera.position(), only.position());
    // Two unit quaternions with a dot product near 1 describe the same rotation.
    EXPECT_NEAR(glm::dot(camera.rotation(), only.rotation()), 1.0f, 1e-6f);
    EXPECT_EQ(tweener._currentPosition, 0);
}

TEST_F(Cameras, TweenerMovesOnWithinOneUnitAndStopsNearTheLastViewpoint) {
    auto& camera = point("Camera", {});
    auto& tweener = engine->createObject("Rig").add<CameraTweener>();
    tweener.tweenableCamera = camera;
    tweener.smoothing = 3.0f;
    tweener.positions = {point("View0", {0, 0, 0}), point("View1", {0, 0, 10}), point("View2", {10, 0, 10})};
    frames(1);
    EXPECT_EQ(tweener._currentPosition, 0);
    while (tweener._currentPosition == 0 && engine->clock().time() < 30) frames(1);
    // Switched within 1 unit of the second viewpoint, without landing on it.
    EXPECT_EQ(tweener._currentPosition, 1);
    // The upper and lower bounds together show that the index advances on coming close, before the
    // camera reaches the viewpoint exactly.
    EXPECT_LE(glm::distance(camera.position(), glm::vec3(0, 0, 10)), 1.0f);
    EXPECT_GT(glm::distance(camera.position(), glm::vec3(0, 0, 10)), 0.0f);
    gameSeconds(30);
    EXPECT_EQ(tweener._currentPosition, 2);
    const auto resting = camera.position();
    EXPECT_LE(glm::distance(resting, glm::vec3(10, 0, 10)), 1.0f);
    gameSeconds(5);
    // Exact equality is intended: the camera has to stop completely, not creep on toward the last
    // viewpoint.
    EXPECT_EQ(camera.position(), resting);
}

TEST_F(Cameras, TweenerWithoutViewpointsLeavesTheCameraAlone) {
    auto& camera = point("Camera", {4, 0, 0});
    auto& tweener = engine->createObject("Rig").add<CameraTweener>();
    tweener.tweenableCamera = camera;
    frames(10);
    EXPECT_EQ(camera.position(), glm::vec3(4, 0, 0));
}

TEST_F(Cameras, CamScriptTurnsThroughAHalfTurnAtItsSpeed) {
    auto& camera = point("Camera", {});
    // Directly behind the camera, which looks along +Z, so the turn is a full pi radians with no
    // shorter way round.
    auto& target = point("Target", {0, 0, -10});
    auto& turner = camera.add<camScript>();
    turner.target = target;
    turner.speed = 1.0f;
    // At 1 radian per second, pi/2 seconds cover half of the turn and leave pi/2. The next wait
    // adds 0.05 s so that rounding to whole frames cannot end it short of the target.
    gameSeconds(std::numbers::pi / 2);
    EXPECT_NEAR(angleBetween(camera.forward(), {0, 0, -1}), std::numbers::pi / 2, 0.02);
    gameSeconds(std::numbers::pi / 2 + 0.05);
    EXPECT_NEAR(angleBetween(camera.forward(), {0, 0, -1}), 0.0, 1e-3);
}

TEST_F(Cameras, CamLookAtTurnsTowardTheFirstActiveZombie) {
    // Created first and tagged like the other, so a search that ignored the active state would
    // choose this one.
    auto& asleep = point("Inactive", {-10, 0, 0});
    asleep.setTag("ZombieEnemy");
    asleep.setActive(false);
    auto& zombie = point("Zombie", {10, 0, 0});
    zombie.setTag("ZombieEnemy");
    auto& camera = point("Camera", {});
    auto& look = camera.add<CamLookAt>();
    frames(1);
    EXPECT_EQ(look.target.tryGet(), &zombie);
    const float before = angleBetween(camera.forward(), {1, 0, 0});
    frames(1);
    // Each frame closes about Damping x frame time of the remaining angle.
    EXPECT_NEAR(angleBetween(camera.forward(), {1, 0, 0}), before * (1 - 6.0 / 60.0) , 0.01);
    // With about a tenth of the angle closed in each frame, 0.9^300 leaves practically nothing.
    frames(300);
    EXPECT_NEAR(angleBetween(camera.forward(), {1, 0, 0}), 0.0, 1e-3);
}

TEST_F(Cameras, CamLookAtWithoutZombieWarnsOnceAndHoldsStill) {
    auto& camera = point("Camera", {});
    camera.add<CamLookAt>();
    // Ten frames without a target must give one warning, not ten.
    frames(10);
    EXPECT_EQ(capture->count("CamLookAt on Camera: no active ZombieEnemy to look at"), 1u);
    EXPECT_NEAR(angleBetween(camera.forward(), {0, 0, 1}), 0.0, 1e-6);
}

TEST_F(Cameras, BulletCamFliesInScaledTime) {
    auto& camera = point("BulletCam", {}, {0, 90, 0});
    // A yaw of 90 degrees turns forward from +Z to +X, so 60 frames at speed 6 end at x = 6.
    camera.add<MovingBulletCam>().speed = 6.0f;
    frames(60);
    EXPECT_NEAR(glm::distance(camera.position(), glm::vec3(6, 0, 0)), 0.0f, 1e-3f);
    // At a tenth of normal time, the next 60 frames add only 0.6, giving 6.6.
    engine->clock().setTimeScale(0.1);
    frames(60);
    EXPECT_NEAR(camera.position().x, 6.6f, 1e-3f);
}

} // namespace
} // namespace sr
