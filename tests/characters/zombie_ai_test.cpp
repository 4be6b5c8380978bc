/*
 * Drives a zombie's hunt through idle, chasing, running and attack by changing its distance to a
 * civilian and stepping evaluations 0.2 s apart. Waking the zombie runs its start steps and a
 * first evaluation, and each later evaluation moves the state by at most one step. Speeds,
 * animator flags and the fire control change as side effects of these steps, and some persist when
 * the zombie falls back. Hits add further instances of the hunt that share the one state, and the
 * kill stops them all.
 */
#include "character_stage.h"

namespace sr {
namespace {

using State = ZombieAI::AIState;

class ZombieHunt : public test::CharacterStage {
protected:
    // Left asleep, so it serves as a target that neither reacts nor dies while the tests move it
    // about.
    SceneObject& civilian = makeStandingCivilian({0, 0, 0}).object();

    ZombieAI& wokenZombie(glm::vec3 position, int maxHits = 1) {
        auto& zombie = makeZombie(position, maxHits);
        zombie.setEnabled(true);
        frames(1); // the start steps and the first evaluation
        return zombie;
    }
    // One more 0.2 s evaluation of every running instance.
    void evaluation() { frames(12); }
    static glm::vec3 destination(const ZombieAI& z) { return agentOf(z).destination(); }
};

TEST_F(ZombieHunt, NoticesOnlyStrictlyInsideItsNoticeDistanceAndFirstChasesInPlace) {
    struct Case {
        float distance;
        State state;
        bool chase;
    };
    for (const Case c : {Case{30.0f, State::idle, false}, Case{29.9f, State::chasing, true}}) {
        SCOPED_TRACE(c.distance);
        auto& zombie = makeZombie({c.distance, 0, 0});
        zombie.setEnabled(true);
        frames(1);
        EXPECT_EQ(zombie.aiState, c.state);
        EXPECT_EQ(flag(zombie, "Chase"), c.chase);
        // The evaluation that first enters chasing sends the agent to its own position; the walk
        // toward the civilian begins with a later one.
        EXPECT_EQ(destination(zombie), zombie.object().position());
        zombie.object().destroy();
        frames(1);
    }
}

// One unit is close enough for attack at once, but the state still climbs through chasing and
// running, setting speeds 2, 3.5 and 0.5 on the way.
TEST_F(ZombieHunt, ClimbsToAttackOnTheThirdEvaluationAndHidesTheFireControlOnTheFourth) {
    auto& zombie = wokenZombie({1, 0, 0});
    EXPECT_EQ(zombie.aiState, State::chasing);
    EXPECT_EQ(agentOf(zombie).speed(), 2.0f);
    EXPECT_EQ(zombie.object().position(), glm::vec3(1, 0, 0));

    evaluation();
    EXPECT_EQ(zombie.aiState, State::running);
    EXPECT_EQ(agentOf(zombie).speed(), 3.5f);
    EXPECT_EQ(destination(zombie), civilian.position());

    evaluation();
    EXPECT_EQ(zombie.aiState, State::attack);
    EXPECT_EQ(agentOf(zombie).speed(), 0.5f);
    EXPECT_TRUE(fireControl.activeSelf());
    // The flags accumulate.
    EXPECT_TRUE(flag(zombie, "Chase"));
    EXPECT_TRUE(flag(zombie, "running"));
    EXPECT_TRUE(flag(zombie, "attack"));

    evaluation();
    // Entering attack leaves the fire control showing; the next evaluation, made while already in
    // attack, hides it and halts the zombie.
    EXPECT_FALSE(fireControl.activeSelf());
    EXPECT_EQ(destination(zombie), zombie.object().position());
    const auto standing = zombie.object().position();
    frames(5);
    EXPECT_EQ(zombie.object().position(), standing);
}

TEST_F(ZombieHunt, AttackHidesTheFireControlEveryEvaluationAndRunsAgainWhenTheCivilianSlipsAway) {
    auto& zombie = wokenZombie({1, 0, 0});
    // After the waking frame these 36 frames bring evaluations two to four, so attack has been
    // entered and has acted once.
    gameSeconds(0.6);
    ASSERT_EQ(zombie.aiState, State::attack);
    // Shown again by hand to prove that hiding is repeated, not done only once.
    fireControl.setActive(true);
    evaluation();
    EXPECT_FALSE(fireControl.activeSelf());

    civilian.setPosition(zombie.object().position() + glm::vec3(2.5f, 0, 0));
    evaluation();
    EXPECT_EQ(zombie.aiState, State::running);
    EXPECT_FALSE(flag(zombie, "attack"));
    EXPECT_TRUE(flag(zombie, "running"));
    // Falling back from attack keeps its speed of 0.5; the 3.5 belongs to the step up from
    // chasing.
    EXPECT_EQ(agentOf(zombie).speed(), 0.5f);
}

TEST_F(ZombieHunt, ChasesAtItsAuthoredSpeedUntilItFallsBackFromRunningThenAtHalfAUnit) {
    auto& zombie = wokenZombie({20, 0, 0});
    evaluation();
    ASSERT_EQ(zombie.aiState, State::chasing);
    EXPECT_EQ(agentOf(zombie).speed(), 2.0f);
    EXPECT_EQ(destination(zombie), civilian.position());

    // 10 units is within running distance, 20 only within chasing distance, and 40 beyond the
    // notice distance of 30. Each offset is taken from where the zombie stands now, as it moves
    // between evaluations.
    civilian.setPosition(zombie.object().position() + glm::vec3(10, 0, 0));
    evaluation();
    ASSERT_EQ(zombie.aiState, State::running);
    civilian.setPosition(zombie.object().position() + glm::vec3(20, 0, 0));
    evaluation();
    EXPECT_EQ(zombie.aiState, State::chasing);
    EXPECT_FALSE(flag(zombie, "running"));
    EXPECT_TRUE(flag(zombie, "Chase"));
    EXPECT_EQ(agentOf(zombie).speed(), 0.5f);

    civilian.setPosition(zombie.object().position() + glm::vec3(40, 0, 0));
    evaluation();
    EXPECT_EQ(zombie.aiState, State::idle);
    EXPECT_FALSE(flag(zombie, "Chase"));
}

TEST_F(ZombieHunt, StartFillsTheHealthBarAndGroansThreeSecondsLaterInALoop) {
    auto& zombie = makeZombie({50, 0, 0}, 3);
    // Given before waking, because the start step puts the clip on the audio source.
    zombie.zombieGroanClip = std::make_shared<AudioClip>("groan", 100, std::vector<float>(100, 0.1f));
    zombie.setEnabled(true);
    frames(1);
    EXPECT_EQ(zombie.zombieHealth->maxValue(), 3.0f);
    EXPECT_EQ(zombie.zombieHealth->value(), 3.0f);
    auto& source = *zombie.audioSource;
    EXPECT_EQ(source.clip(), zombie.zombieGroanClip);
    EXPECT_TRUE(source.loop());
    // With the waking frame just past, 2.9 s falls short of the 3 s delay and a further 0.2 s
    // passes it.
    gameSeconds(2.9);
    EXPECT_FALSE(source.isPlaying());
    gameSeconds(0.2);
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(ZombieHunt, EachRecoveredHitAddsAChaseAndTheKillStopsThemAll) {
    auto& zombie = wokenZombie({1, 0, 0});
    gameSeconds(0.6);
    ASSERT_EQ(zombie.aiState, State::attack);
    zombie.HitCall();
    gameSeconds(0.2);
    zombie.HitCall();
    // Now 1.3 s after the first hit and 1.1 s after the second, so only the first has recovered;
    // the second follows within the next 0.2 s.
    gameSeconds(1.1);
    // The first recovery: idle, and the new instance stops the zombie where it stands.
    EXPECT_EQ(capture->count("Hit Animation"), 1u);
    EXPECT_EQ(zombie.followAttackCount(), 2u);
    EXPECT_EQ(zombie.aiState, State::chasing);
    EXPECT_EQ(destination(zombie), zombie.object().position());
    EXPECT_TRUE(flag(zombie, "attack")); // no other flag is touched
    gameSeconds(0.2);
    EXPECT_EQ(capture->count("Hit Animation"), 2u);
    EXPECT_EQ(zombie.followAttackCount(), 3u);
    // Three instances now step the shared state, and it climbs back to attack.
    gameSeconds(1.0);
    EXPECT_EQ(zombie.aiState, State::attack);

    zombie.StopFollowAttacks();
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    EXPECT_TRUE(zombie.dead());
    const auto corpse = zombie.object().position();
    // 10 units away would make a living zombie leave attack and run, so an unchanged state and
    // position show that no instance is left.
    civilian.setPosition({10, 0, 0});
    gameSeconds(2);
    EXPECT_EQ(zombie.object().position(), corpse);
    EXPECT_EQ(zombie.aiState, State::attack);
}

// Killed while it recovers: the recovery still ends (pose and state), but the
// corpse never hunts again.
TEST_F(ZombieHunt, AHitRecoveryThatEndsAfterTheKillLeavesTheCorpseAlone) {
    auto& zombie = wokenZombie({20, 0, 0});
    // Raised by hand so that the recovery has a pose to clear.
    zombie.zombieAnim->setBool("hit", true);
    zombie.HitCall();
    gameSeconds(0.5);
    zombie.nm->setSpeed(0); // the kill, as the shot rules make it
    zombie.StopFollowAttacks();
    const auto corpse = zombie.object().position();
    // The recovery ends within this time. At 20 units a new instance would turn idle into chasing
    // at its first evaluation, so idle shows that none was started.
    gameSeconds(1.5);
    EXPECT_EQ(zombie.followAttackCount(), 0u);
    EXPECT_EQ(capture->count("Hit Animation"), 1u);
    EXPECT_FALSE(flag(zombie, "hit"));
    EXPECT_EQ(zombie.aiState, State::idle);
    gameSeconds(2);
    EXPECT_EQ(zombie.object().position(), corpse);
}

TEST_F(ZombieHunt, WithoutACivilianItStandsIdleAndSaysWhy) {
    civilian.destroy();
    // Gives the destruction a frame to take effect before the zombie looks for its civilian.
    frames(1);
    auto& zombie = wokenZombie({5, 0, 0});
    gameSeconds(1);
    EXPECT_EQ(zombie.aiState, State::idle);
    EXPECT_EQ(zombie.object().position(), glm::vec3(5, 0, 0));
    EXPECT_TRUE(capture->hasLine("ZombieAI on \"Zombie1\": no active object tagged \"CivilianMain\""));
}

TEST_F(ZombieHunt, AsleepUntilWokenAndAnAuthoredStateIsWhereTheMachineBegins) {
    auto& zombie = makeZombie({10, 0, 0});
    zombie.aiState = State::running;
    gameSeconds(1);
    EXPECT_EQ(zombie.object().position(), glm::vec3(10, 0, 0));
    // The agent reference is filled in by the start step, so it is empty until the zombie has been
    // woken.
    EXPECT_FALSE(zombie.nm);
    zombie.setEnabled(true);
    frames(1);
    EXPECT_EQ(zombie.aiState, State::running);
    // Beginning in running, its first evaluation heads for the civilian directly, without the halt
    // that entering chasing brings.
    EXPECT_EQ(destination(zombie), civilian.position());
}

} // namespace
} // namespace sr
