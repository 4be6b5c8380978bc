/*
 * Checks how a scoped rifle's sway turns the camera, and how held breath steadies it until it runs
 * out. The fixture puts weapon and sway on one object and links the weapon to a separate camera,
 * whose yaw then shows the drift. Sixty frames make one second, so the frame counts stand for
 * times.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/fpkit/scope_sway.h"
#include "platform/present/components.h"

namespace sr::test {

class ScopeSwayTest : public EngineTest {
protected:
    SceneObject& eye = engine->createObject("Eye");
    SceneObject& rifle = engine->createObject("Rifle");
    Weapon& weapon = rifle.add<Weapon>();
    ScopeSway& sway = rifle.add<ScopeSway>();
    void SetUp() override {
        eye.add<Camera>();
        weapon.camera = eye;
    }
    float yaw() const { return eye.eulerAngles().y; }
};

TEST_F(ScopeSwayTest, DriftsOnlyScopedHeldBreathSteadiesUntilItRunsOut) {
    frames(30);
    EXPECT_EQ(sway.drift(), glm::vec2(0.0f)); // not scoped
    weapon.setScoped(true);
    frames(60);
    EXPECT_GT(std::fabs(sway.drift().x), 0.1f);
    EXPECT_NEAR(yaw(), sway.drift().x, 1e-3); // the camera itself turned

    sway.holdBreath(true);
    frames(60);
    EXPECT_TRUE(sway.steady());
    EXPECT_LE(std::fabs(sway.drift().x), sway.amplitude * sway.steadied + 1e-4);
    // One second of holding costs a quarter, so the 0.75 left lasts three more seconds; the extra
    // frame below makes sure it reaches zero.
    EXPECT_NEAR(sway.breath, 0.75f, 0.01f);
    frames(60 * 3 + 1);
    EXPECT_EQ(sway.breath, 0.0f);
    EXPECT_FALSE(sway.steady()); // out of breath: it sways again though held

    sway.holdBreath(false);
    frames(90);
    // 90 frames are 1.5 s of rest, which bring back half a breath.
    EXPECT_NEAR(sway.breath, 0.5f, 0.01f);

    weapon.setScoped(false);
    frames(1);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3); // back where the player aimed
}

TEST_F(ScopeSwayTest, AuthoredOffItLeavesTheAimAlone) {
    sway.setEnabled(false);
    weapon.setScoped(true);
    frames(120);
    EXPECT_NEAR(yaw(), 0.0f, 1e-6);
}

} // namespace sr::test
