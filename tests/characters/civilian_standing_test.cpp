/*
 * Checks the civilian that stands still and dies when a zombie stays within one unit, or when a
 * shot hits it. The fixture builds both bodies with the civilian asleep, so a test can move the
 * zombie before waking it. Deaths are read from the "death" flag and followed by the level-failed
 * panel 4 s later.
 */
#include "character_stage.h"
#include "characters/character_child.h"
#include "platform/fpkit/weapon.h"
#include "shot/shot_rules.h"

namespace sr {
namespace {

class StandingCivilian : public test::CharacterStage {
protected:
    SceneObject& watched = makeWatched();
    PlayerFlee2& civilian = makeStandingCivilian({0, 0, 0});

    SceneObject& makeWatched() {
        auto& body = engine->createObject("ZombieBody");
        body.setTag("Zombie");
        body.setPosition({0, 0, 0.5f});
        return body;
    }
    void wake() {
        civilian.setEnabled(true);
        frames(1);
    }
    // Frames until just before, then at, the given time after the start.
    void expectDeathAt(double seconds) {
        // At 5.5 s elapsed and a target of 7.2 s, 102 frames remain: 101 run before the first
        // check and one before the second.
        const double now = engine->clock().time() - startedAt;
        frames(static_cast<int>(std::lround((seconds - now) / kHeadlessFrameTime)) - 1);
        EXPECT_FALSE(flag(civilian, "death")) << "just before " << seconds;
        frames(1);
        EXPECT_TRUE(flag(civilian, "death")) << "at " << seconds;
        // Lowered by hand so that the next call's check just before its death starts from false.
        civilian.object().get<Animator>()->setBool("death", false);
    }
    double startedAt = 0;
};

TEST_F(StandingCivilian, DiesAgainEveryFivePointSevenSecondsWhileTheZombieStaysWithinReach) {
    wake();
    startedAt = engine->clock().time();
    EXPECT_TRUE(flag(civilian, "scared"));
    expectDeathAt(1.5);
    gameSeconds(4.0);
    EXPECT_EQ(failedPanelSteps(), 1u);
    // 1.5 + 5.7 = 7.2: the cycle spans the 4 s to the panel and another 1.7 s to the next death.
    expectDeathAt(7.2);
    gameSeconds(4.0);
    EXPECT_EQ(failedPanelSteps(), 2u);
    EXPECT_EQ(civilian.object().position(), glm::vec3(0, 0, 0));
}

TEST_F(StandingCivilian, AZombieAtOneUnitOrBeyondNeverKillsIt) {
    watched.setPosition({1, 0, 0});
    wake();
    // Outlasts both the 1.5 s to a death and the 4 s to its panel.
    gameSeconds(8);
    EXPECT_FALSE(flag(civilian, "death"));
    EXPECT_EQ(failedPanelSteps(), 0u);
}

TEST_F(StandingCivilian, ShotThroughTheWeaponItDiesOnceAndStopsWatching) {
    auto& eye = engine->createObject("Camera");
    eye.setPosition({-30, 0, 0});
    auto& rifle = engine->createObject("Rifle");
    auto& weapon = rifle.add<Weapon>();
    weapon.camera = eye;
    rifle.add<ShotRules>();
    // Out of reach, which leaves the shot as the one cause of death.
    watched.setPosition({0, 0, 5});
    wake();

    ASSERT_TRUE(weapon.fireAt(civilian.object().findChild("CivilianBody")->position()));
    EXPECT_TRUE(capture->hasLine("Civilian Died"));
    EXPECT_TRUE(flag(civilian, "death"));
    watched.setPosition({0, 0, 0.5f}); // too late: it no longer watches
    gameSeconds(4);
    EXPECT_EQ(failedPanelSteps(), 1u);
    // More than one 5.7 s cycle, so a renewed watch would have added a panel step.
    gameSeconds(10);
    EXPECT_EQ(failedPanelSteps(), 1u);
}

} // namespace
} // namespace sr
