// Zombies wounded and killed through the real weapon and the shot rules.
#include "character_stage.h"
#include "platform/fpkit/weapon.h"
#include "shot/shot_rules.h"
#include "state/pref_keys.h"

namespace sr {
namespace {

// Shoots a three-hit zombie through a weapon and follows its health, recoveries, kill count and
// score to its death and beyond. The fixture places a civilian, a camera, the weapon with its shot
// rules and two zombies. The second zombie stands far off and stays alive, so the count goes from
// 2 to 1 and not to zero.
class ZombieWounds : public test::CharacterStage {
protected:
    // Must stay declared before weapon: members are initialised in declaration order, and
    // makeWeapon uses the camera.
    SceneObject& eye = engine->createObject("Camera");
    Weapon& weapon = makeWeapon();
    ZombieAI& zombie = makeZombie({0, 0, 10}, 3);
    ZombieAI& other = makeZombie({0, 0, -60});

    ZombieWounds() {
        makeStandingCivilian({0, 0, 0});
        eye.setPosition({-30, 1, 10});
        ui.noOfZombies = 2;
        zombie.setEnabled(true);
        other.setEnabled(true);
        frames(1);
    }
    Weapon& makeWeapon() {
        auto& rifle = engine->createObject("Rifle");
        auto& w = rifle.add<Weapon>();
        w.camera = eye;
        w.magazineSize = 10;
        rifle.add<ShotRules>();
        return w;
    }
    void bodyShot() {
        ASSERT_TRUE(weapon.fireAt(zombie.object().findChild("Body")->position()));
        // Waits out the weapon's interval so that the next call can fire at once.
        gameSeconds(weapon.fireInterval);
    }
    int score() const { return engine->prefs().getInt(prefkeys::Score); }
};

TEST_F(ZombieWounds, ThreeHitZombieRecoversTwiceDiesOnTheThirdAndADeadOneIsNeverCountedAgain) {
    bodyShot();
    bodyShot();
    EXPECT_EQ(zombie.zombieHealth->value(), 1.0f);
    EXPECT_FALSE(zombie.dead());
    EXPECT_EQ(zombie.followAttackCount(), 2u); // the first recovery is done, the second pending

    bodyShot(); // lethal, 0.7 s before the second recovery would end
    EXPECT_TRUE(zombie.dead());
    EXPECT_TRUE(flag(zombie, "death"));
    EXPECT_EQ(ui.noOfZombies, 1);
    EXPECT_EQ(score(), 50);
    // Runs past the 0.7 s left, so the recovery begun before death ends on a dead zombie: it
    // clears the hit flag but must not start a follow attack.
    gameSeconds(1);
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    EXPECT_EQ(capture->count("Hit Animation"), 2u) << "the second recovery still ends";
    EXPECT_FALSE(flag(zombie, "hit"));

    // The shot at the corpse still fires, yet health stays at 0 instead of dropping to -1, and
    // count, score and position do not change.
    const auto corpse = zombie.object().position();
    bodyShot();
    EXPECT_EQ(ui.noOfZombies, 1);
    EXPECT_EQ(score(), 50);
    EXPECT_EQ(zombie.zombieHealth->value(), 0.0f);
    gameSeconds(2);
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    EXPECT_EQ(zombie.object().position(), corpse);
}

} // namespace
} // namespace sr
