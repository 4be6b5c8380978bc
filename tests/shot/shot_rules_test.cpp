/*
 * Fires the level's weapon at heads, bodies and the civilian and checks what follows: the zombie
 * count, coins, score, animator flags, strike reports and the end of the level. The main split is
 * the last zombie's death. A body kill completes the level inside the shot, while a head kill
 * counts and pays at once but leaves death and completion to a bullet flying in slow motion. Tests
 * choose setups before start(), and step frames wherever an effect is delayed.
 */
#include "shot_fixture.h"

namespace sr {
namespace {

using test::ShotLevel;

// No frame runs between the shot and the first checks, so count, coins and completion must all be
// in place when shoot() returns.
TEST_F(ShotLevel, BodyKillOfTheLastZombieCompletesAtOnce) {
    start();
    shoot(body(0));
    EXPECT_EQ(controller().noOfZombies, 0);
    EXPECT_EQ(score(), 50);
    EXPECT_TRUE(levelCompleted());
    EXPECT_TRUE(bullets().empty());
    const std::vector<std::string> lines{"Total No Of Zombies in Game 1", "Bullet -- 12", "Zombieeeeeeeeeee",
                                         "Remaining Zombie in Game 0", "gameOver"};
    for (const auto& line : lines) EXPECT_TRUE(logged(line)) << line;
    EXPECT_FALSE(zombies[0]->zombieSlider->activeSelf());
    EXPECT_TRUE(zombies[0]->zombieAnim->getBool("death"));
    gameSeconds(4.5);
    EXPECT_TRUE(controller().LevelCompletePannel->activeSelf());
    // A scale of 1 shows that a body kill leaves no slow motion behind.
    EXPECT_DOUBLE_EQ(engine->clock().timeScale(), 1.0);
    expectNoErrors();
}

TEST_F(ShotLevel, HeadKillOfTheLastZombieFliesTheBulletInSlowMotion) {
    start();
    // The zombie is chasing when struck, so it holds its pose for the bullet.
    zombies[0]->zombieAnim->setBool("Chase", true);
    shoot(head(0));
    EXPECT_EQ(controller().noOfZombies, 0);
    EXPECT_EQ(score(), 50);
    // Count and coins are already settled here, yet the level stays open until the bullet has
    // struck.
    EXPECT_FALSE(levelCompleted());
    ASSERT_EQ(bullets().size(), 1u);
    auto& bullet = *bullets()[0];
    // Held at speed 0 and not yet marked dead: the pose has to last until the bullet arrives, when
    // the death flag is set and the speed goes back to 1.
    EXPECT_EQ(zombies[0]->zombieAnim->speed, 0.0f);
    EXPECT_FALSE(zombies[0]->zombieAnim->getBool("death"));

    gameSeconds(0.25);
    frames(2); // the bullet starts a frame after the shot, and writes the scale in its next frame
    EXPECT_TRUE(bullet.normalSpeed);
    EXPECT_TRUE(bullet.bulletCam->activeSelf());
    EXPECT_DOUBLE_EQ(engine->clock().timeScale(), 0.1);

    while (bullet.pause && engine->clock().time() < 10) frames(1);
    // The wait above gives up at 10 s on the clock, so this tells a strike from a timeout before
    // the strike time is taken.
    ASSERT_FALSE(bullet.pause) << "the bullet never reached the head";
    const double struck = engine->clock().time();
    EXPECT_TRUE(logged("In Zero trigger"));
    EXPECT_EQ(bullet.mainEnemyScript.tryGet(), &zombies[0]->object());
    EXPECT_TRUE(zombies[0]->zombieAnim->getBool("death"));
    EXPECT_EQ(zombies[0]->zombieAnim->speed, 1.0f);
    EXPECT_FALSE(bullet.bulletCam->activeSelf());
    EXPECT_TRUE(bullet.bloodFlow->activeSelf());
    frames(1);
    EXPECT_DOUBLE_EQ(engine->clock().timeScale(), 1.0);

    while (!levelCompleted() && engine->clock().time() < struck + 10) frames(1);
    // Completion is due 4 s after the strike. The loop looks once a frame and can see it up to a
    // frame late, hence a tolerance of one and a half frames. The 10 s limit above only ends the
    // wait.
    EXPECT_NEAR(engine->clock().time() - struck, 4.0, 1.5 * kHeadlessFrameTime);
    expectNoErrors();
}

// The pause panel opens, but a frame later the scale reads 1 again and the countdown to completion
// runs on behind it.
TEST_F(ShotLevel, PauseAfterAHeadShotFinishShowsThePanelButTheWorldRuns) {
    start();
    shoot(head(0));
    auto& bullet = *bullets()[0];
    while (bullet.pause && engine->clock().time() < 10) frames(1);
    frames(1);
    controller().PauseButton();
    EXPECT_TRUE(controller().PausePannel->activeSelf());
    frames(1);
    EXPECT_DOUBLE_EQ(engine->clock().timeScale(), 1.0);
    // Two frames have already passed since the strike, so 4 s more ends just beyond the 4 s
    // completion delay.
    gameSeconds(4.0);
    EXPECT_TRUE(levelCompleted());
}

} // namespace
} // namespace sr

namespace sr {
namespace {

using test::ShotLevel;

// A kill pays 50 coins and adds to the total score, the leaderboard's statistic: 10, or 20 by the head.
TEST_F(ShotLevel, EveryLethalHitPaysCoinsAndScoreAndADeadZombieIsNeverCountedAgain) {
    zombieSetups = {{{-6, 0, 40}}, {{0, 0, 40}}, {{6, 0, 40}}};
    start();
    // The expected numbers are the state after the step, not what the shot adds. Coins go 0, 50,
    // 100, 150 and the total score 0, 20, 30, 50; a repeated shot must leave both as they were.
    struct Step {
        int zombie;
        bool headShot;
        int count;
        int score;
        int totalScore;
    };
    const Step steps[] = {
        {0, true, 2, 50, 20},   // head kill of a zombie that is not the last
        {1, false, 1, 100, 30}, // body kill
        {0, true, 1, 100, 30},  // the dead, again: nothing counted or paid
        {1, false, 1, 100, 30},
        {2, true, 0, 150, 50},  // the last, by the head: the bullet flies
        {2, false, 0, 150, 50}, // struck again while the bullet flies
        {2, true, 0, 150, 50},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "zombie " << step.zombie << (step.headShot ? " head" : " body"));
        shoot(step.headShot ? head(step.zombie) : body(step.zombie));
        EXPECT_EQ(controller().noOfZombies, step.count);
        EXPECT_EQ(score(), step.score);
        EXPECT_EQ(totalScore(), step.totalScore);
        // The rules point at the zombie struck last, even when it was already dead and nothing was
        // counted.
        EXPECT_EQ(rules->mainEnemyScript.tryGet(), &zombies[step.zombie]->object());
    }
    // Three steps strike the last zombie, but only the first of them may launch a bullet.
    EXPECT_EQ(bullets().size(), 1u);
    // No time has passed since the final shots, so the bullet is still in flight and the end must
    // not have been logged.
    EXPECT_EQ(capture->count("gameOver"), 0u);
    auto& first = *zombies[0];
    EXPECT_TRUE(first.zombieAnim->getBool("death"));
    EXPECT_EQ(first.audioSource->clip(), first.zombieDieClip);
    EXPECT_FALSE(first.audioSource->loop());
    EXPECT_FLOAT_EQ(first.audioSource->volume(), 0.7f);
    // This zombie was not the last when its head was hit, so it was never left frozen for a
    // bullet.
    EXPECT_EQ(first.zombieAnim->speed, 1.0f);
    // Long enough for the bullet's flight and the 4 s that follow its strike.
    gameSeconds(8);
    EXPECT_TRUE(levelCompleted());
    EXPECT_EQ(capture->count("In Zero trigger"), 1u);
    expectNoErrors();
}

TEST_F(ShotLevel, ThreeHitZombieTakesTwoWoundsThenDiesAndNeverMovesAgain) {
    zombieSetups = {{{0, 0, 40}, 3}};
    civilianFar = false; // close enough to chase, too far to run
    start();
    auto& zombie = *zombies[0];
    ASSERT_EQ(zombie.aiState, ZombieAI::AIState::chasing);
    // Health falls from 3 to 2 to 1. Both wounds set the hit flag but neither counts nor pays; the
    // third shot brings it to 0.
    for (float left : {2.0f, 1.0f}) {
        shoot(body(0));
        EXPECT_EQ(health(0), left);
        EXPECT_TRUE(zombie.zombieAnim->getBool("hit"));
        EXPECT_EQ(controller().noOfZombies, 1);
        EXPECT_EQ(score(), 0);
    }
    shoot(body(0)); // within 1.3 s of the second wound, whose recovery is still due
    EXPECT_EQ(health(0), 0.0f);
    EXPECT_EQ(score(), 50);
    EXPECT_TRUE(levelCompleted());
    // Death has to cancel the pending recovery as well as the chase. The check is repeated after 3
    // s, past the 1.3 s at which that recovery would have started the chase again.
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    const auto resting = zombie.object().position();
    gameSeconds(3);
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    // An exact comparison on purpose: any drift of the body fails the test.
    EXPECT_EQ(zombie.object().position(), resting);
    EXPECT_EQ(zombie.nm->speed(), 0.0f);
    EXPECT_EQ(zombie.rb->constraints, Freeze::All);
}

TEST_F(ShotLevel, NonLethalHeadShotShowsBloodOnly) {
    zombieSetups = {{{0, 0, 40}, 2}};
    start();
    shoot(head(0));
    EXPECT_EQ(health(0), 1.0f);
    EXPECT_EQ(live("BloodSplash"), 1);
    // Past the 1.3 s a body wound needs to recover, so the missing log line means that no recovery
    // was ever scheduled.
    gameSeconds(1.5);
    EXPECT_FALSE(zombies[0]->zombieAnim->getBool("hit"));
    EXPECT_FALSE(zombies[0]->zombieAnim->getBool("death"));
    EXPECT_FALSE(logged("Hit Animation"));
    EXPECT_EQ(zombies[0]->followAttackCount(), 1u);
    EXPECT_EQ(controller().noOfZombies, 1);
    EXPECT_EQ(score(), 0);
}

TEST_F(ShotLevel, NonLethalBodyShotRecoversAndChasesAgain) {
    zombieSetups = {{{0, 0, 40}, 2}};
    start();
    shoot(body(0));
    gameSeconds(1.3);
    // The recovery falls due at 1.3 s; one more frame makes sure it has run.
    frames(1);
    EXPECT_TRUE(logged("Hit Animation"));
    EXPECT_FALSE(zombies[0]->zombieAnim->getBool("hit"));
    // The recovery adds one: the count is 2 here, against 1 after a head wound, which has no
    // recovery.
    EXPECT_EQ(zombies[0]->followAttackCount(), 2u);
}

TEST_F(ShotLevel, WithoutAZombieFoundAtStartTheStruckZombieStandsIn) {
    zombieSetups = {{{-3, 0, 40}}, {{3, 0, 40}}};
    start();
    // Cleared after start(), which would otherwise have found a zombie; both kills must now work
    // from the zombie that was struck.
    rules->zAI = nullptr;
    zombies[1]->zombieAnim->setBool("running", true);
    shoot(body(0));
    EXPECT_FALSE(levelCompleted());
    shoot(head(1));
    EXPECT_EQ(zombies[1]->zombieAnim->speed, 0.0f); // held for the bullet by its own running flag
    gameSeconds(8);
    EXPECT_TRUE(levelCompleted());
    expectNoErrors();
}

TEST_F(ShotLevel, AZombieStillAsleepOnlyBleeds) {
    zombieSetups = {{{0, 0, 40}, 2}};
    zombiesAsleep = true;
    start();
    shoot(body(0));
    EXPECT_EQ(live("BloodSplash"), 1);
    EXPECT_EQ(controller().noOfZombies, 1);
    EXPECT_EQ(score(), 0);
    zombies[0]->setEnabled(true);
    frames(1);
    // Full health after waking shows that the shot taken asleep cost nothing. Two more body shots
    // then take it from 2 to 0.
    EXPECT_EQ(health(0), 2.0f);
    shoot(body(0));
    shoot(body(0));
    EXPECT_TRUE(levelCompleted());
    expectNoErrors();
}

// What the window hears of each strike: a mark for a hit that counts on a
// zombie, and whether blood flew there, on the ground of whom it struck.
TEST_F(ShotLevel, EachStrikeIsToldWithItsMarkAndItsBlood) {
    zombieSetups = {{{-3, 0.5f, 40}, 2}, {{3, 0, 40}, 1}};
    start();
    // The rows depend on their order. Zombie 0 has two hits: the head wound uses one, the body
    // shot kills, and the third row strikes a corpse, which bleeds without a mark. That leaves
    // zombie 1 as the last, so its head shot launches the bullet.
    const struct {
        const char* what;
        SceneObject& target;
        Strike::Mark mark;
        bool bled;
        float ground;
    } cases[] = {
        {"a head wound", head(0), Strike::Mark::Head, true, 0.5f},
        {"a body kill", body(0), Strike::Mark::Body, true, 0.5f},
        {"the dead zombie", body(0), Strike::Mark::None, true, 0.5f},
        {"the last zombie's head, the blood left to the bullet", head(1), Strike::Mark::Head, false, 0.0f},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        shoot(c.target);
        // One report for each shot, including the one at the dead zombie.
        ASSERT_EQ(strikeMarks->strikes().size(), n + 1) << c.what;
        const Strike& told = strikeMarks->strikes().back();
        EXPECT_EQ(told.mark, c.mark) << c.what;
        EXPECT_EQ(told.bled, c.bled) << c.what;
        EXPECT_FLOAT_EQ(told.groundHeight, c.ground) << c.what;
        // The shot meets the collider's surface, not its centre, so the point need only be near.
        EXPECT_LT(glm::distance(told.point, c.target.position()), 0.5f) << c.what;
        EXPECT_EQ(told.frame, engine->clock().frameCount()) << c.what;
    }
}

// The parameter is standingCivilian: false runs a test with the fleeing civilian, true with the
// standing one.
class CivilianShot : public ShotLevel, public testing::WithParamInterface<bool> {};

TEST_P(CivilianShot, ShootingTheCivilianFailsTheLevelOnce) {
    standingCivilian = GetParam();
    start();
    shoot(*civilian->findChild("CivilianBody"));
    EXPECT_TRUE(logged("Civilian Died"));
    EXPECT_EQ(rules->civilianChildScript.tryGet(), civilian);
    EXPECT_EQ(civilian->get<NavAgent>()->speed(), 0.0f);
    EXPECT_EQ(live("BloodSplash"), 1);
    ASSERT_EQ(strikeMarks->strikes().size(), 1u);
    EXPECT_EQ(strikeMarks->strikes().back().mark, Strike::Mark::None) << "no hit marker for her";
    EXPECT_TRUE(strikeMarks->strikes().back().bled);
    // The two kinds use different animator flags for the same outcome.
    EXPECT_TRUE(civilian->get<Animator>()->getBool(standingCivilian ? "death" : "dead"));
    // 3.9 s and then 0.2 s more bracket the 4 s delay: the panel must still be hidden at 3.9 and
    // showing by 4.1.
    gameSeconds(3.9);
    EXPECT_FALSE(controller().LevelFailedPannel->activeSelf());
    gameSeconds(0.2);
    EXPECT_TRUE(controller().LevelFailedPannel->activeSelf());
    EXPECT_EQ(controller().noOfZombies, 1);
    expectNoErrors();
}

// Shot before the intro woke her: she dies once, for good; waking her later
// neither walks nor watches, and the level fails once.
TEST_P(CivilianShot, ACivilianStillAsleepDiesForGood) {
    standingCivilian = GetParam();
    civilianAsleep = true;
    civilianFar = false;
    zombieSetups = {{{12, 0, 20.5f}, 1}}; // near enough to catch her, were she watching
    start();
    shoot(*civilian->findChild("CivilianBody"));
    EXPECT_TRUE(logged("Civilian Died"));
    EXPECT_EQ(civilian->get<NavAgent>()->speed(), 0.0f);
    const glm::vec3 fell = civilian->position();
    // Enabling the script after her death is the point of the test: its start must not undo the
    // death.
    if (auto* flee = civilian->get<PlayerFlee>()) flee->setEnabled(true);
    if (auto* standing = civilian->get<PlayerFlee2>()) standing->setEnabled(true);
    gameSeconds(4.1);
    EXPECT_TRUE(controller().LevelFailedPannel->activeSelf());
    // Hidden by hand so that a second failure within the next 12 s would show up as the panel
    // opening again.
    controller().LevelFailedPannel->setActive(false);
    gameSeconds(12);
    EXPECT_FALSE(controller().LevelFailedPannel->activeSelf()) << "failed once only";
    EXPECT_EQ(civilian->position(), fell);
    EXPECT_TRUE(civilian->get<Animator>()->getBool(standingCivilian ? "death" : "dead"));
    EXPECT_FALSE(civilian->get<Animator>()->getBool("walk"));
    EXPECT_FALSE(civilian->get<Animator>()->getBool("scared"));
    EXPECT_EQ(capture->count("Walk true"), 0u);
    expectNoErrors();
}

INSTANTIATE_TEST_SUITE_P(FleeingAndStanding, CivilianShot, testing::Bool());

} // namespace
} // namespace sr
