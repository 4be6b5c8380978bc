/*
 * Drives a fleeing civilian through its idle, walk, run and dead states by moving a bare object
 * tagged "Zombie" and stepping headless frames. A test wakes the civilian, places the zombie
 * relative to it, runs one evaluation of 12 frames and reads the state, animator flags, agent and
 * log. The state moves at most one step per evaluation, so tests that need a later state first
 * pass through the earlier ones. Deaths by catching and by shooting both end in the level-failed
 * panel, whose log line is counted to show how often it ran.
 */
#include "character_stage.h"

namespace sr {
namespace {

using State = PlayerFlee::AIState;

class CivilianEscape : public test::CharacterStage {
protected:
    SceneObject& watched = makeWatchedZombie({0, 0, 50});

    SceneObject& makeWatchedZombie(glm::vec3 position) {
        auto& body = engine->createObject("ZombieBody");
        body.setTag("Zombie");
        body.setPosition(position);
        return body;
    }
    // The civilian is built asleep, so the zombie must already stand where the first evaluation
    // should find it; with the default 50 units that evaluation ends in walk.
    PlayerFlee& woken(glm::vec3 goal, glm::vec3 position = {0, 0, 0}) {
        auto& civilian = makeFleeingCivilian(position, goal);
        civilian.setEnabled(true);
        frames(1); // start and first evaluation
        return civilian;
    }
    // Measured from where the civilian stands now. It goes on moving during the 12 frames that
    // follow, so tests set the distance afresh before each evaluation.
    void zombieAt(const PlayerFlee& civilian, float distance) {
        watched.setPosition(civilian.object().position() + glm::vec3(distance, 0, 0));
    }
    void evaluation() { frames(12); }
    static glm::vec3 destination(const PlayerFlee& c) { return agentOf(c).destination(); }
};

TEST_F(CivilianEscape, AZombieAtExactlyTheNoticeDistanceLeavesItIdleYetWalkingToItsGoal) {
    // The civilian walks along x, at right angles to the zombie, so the gap starts at exactly 100
    // and only grows.
    watched.setPosition({0, 0, 100});
    auto& civilian = woken({30, 0, 0});
    evaluation();
    EXPECT_EQ(civilian.aiState, State::idle);
    EXPECT_TRUE(flag(civilian, "walk"));
    EXPECT_EQ(destination(civilian), glm::vec3(30, 0, 0));
    EXPECT_GT(civilian.object().position().x, 0.0f);
    EXPECT_FALSE(capture->hasLine("Walk true"));
}

TEST_F(CivilianEscape, RunsAtThreeWhenTheZombieComesNearAndKeepsThatSpeedWalkingAgain) {
    auto& civilian = woken({0, 0, -60});
    ASSERT_EQ(civilian.aiState, State::walk);
    zombieAt(civilian, 12);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::walk);
    EXPECT_EQ(agentOf(civilian).speed(), 1.5f);
    zombieAt(civilian, 9);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::run);
    EXPECT_TRUE(flag(civilian, "run"));
    EXPECT_EQ(agentOf(civilian).speed(), 3.0f);
    EXPECT_TRUE(capture->hasLine("run true"));
    zombieAt(civilian, 11);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::walk);
    EXPECT_FALSE(flag(civilian, "run"));
    // Falling back to walk clears the run flag but leaves the agent at 3, not the 1.5 it was built
    // with.
    EXPECT_EQ(agentOf(civilian).speed(), 3.0f);
    EXPECT_TRUE(capture->hasLine("run false"));
}

TEST_F(CivilianEscape, CaughtNearItsGoalItStopsScaredDiesAfterOnePointSevenAndFailsFourSecondsLater) {
    // At 9 units the first evaluation gives walk and the second gives run; only then can 1.9 units
    // count as caught.
    watched.setPosition({9, 0, 0});
    auto& civilian = woken({0, 0, 0.5f});
    evaluation(); // runs, and at once stands scared at its goal
    ASSERT_EQ(civilian.aiState, State::run);
    zombieAt(civilian, 1.9f);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::dead);
    EXPECT_TRUE(flag(civilian, "scared"));
    EXPECT_FALSE(flag(civilian, "run"));
    EXPECT_EQ(destination(civilian), civilian.object().position());

    // Together with the single frame after it this makes 102 frames, or 1.7 s from the evaluation
    // that set the dead state to the dead flag.
    frames(12 + 89); // 0.2 s to the next evaluation, then 1.5 s but one frame
    EXPECT_FALSE(flag(civilian, "dead"));
    frames(1);
    EXPECT_TRUE(flag(civilian, "dead"));
    EXPECT_FALSE(flag(civilian, "scared"));
    EXPECT_TRUE(capture->hasLine("dead true"));
    EXPECT_EQ(failedPanelSteps(), 0u);
    gameSeconds(4);
    EXPECT_EQ(failedPanelSteps(), 1u);
    EXPECT_TRUE(failedPanel.activeSelf());
    // Long enough for a second panel step or a second death to show if the sequence repeated.
    gameSeconds(10);
    EXPECT_EQ(failedPanelSteps(), 1u);
    EXPECT_EQ(capture->count("dead true"), 1u);
}

TEST_F(CivilianEscape, AWalkingCivilianIsNeverCaughtItRunsFirstAndIsCaughtOnTheNextEvaluation) {
    auto& civilian = woken({0, 0, -60});
    ASSERT_EQ(civilian.aiState, State::walk);
    zombieAt(civilian, 0.5f);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::run);
    // Put back at 0.5 because the civilian has walked on; the same distance that gave run from
    // walk gives dead from run.
    zombieAt(civilian, 0.5f);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::dead);
}

TEST_F(CivilianEscape, StandingScaredAtItsGoalItSwitchesToRunningButStays) {
    auto& civilian = woken({0.5f, 0, 0});
    evaluation();
    ASSERT_TRUE(flag(civilian, "scared"));
    const auto spot = civilian.object().position();
    zombieAt(civilian, 8);
    evaluation();
    EXPECT_EQ(civilian.aiState, State::run);
    EXPECT_TRUE(capture->hasLine("run true"));
    // The state and the log line change, yet the animator keeps scared and the agent keeps its
    // spot, so aiState alone does not tell whether it moves.
    EXPECT_FALSE(flag(civilian, "run"));
    EXPECT_TRUE(flag(civilian, "scared"));
    EXPECT_EQ(destination(civilian), spot);
}

TEST_F(CivilianEscape, AShotCivilianDiesOnceWithItsScaredFlagKeptAndItsMachineEnded) {
    auto& civilian = woken({0.5f, 0, 0});
    evaluation();
    ASSERT_TRUE(flag(civilian, "scared"));
    civilian.CivilianDied();
    EXPECT_TRUE(flag(civilian, "dead"));
    EXPECT_TRUE(flag(civilian, "scared"));
    // Within running distance, so a machine still alive would log "run true" and leave walk.
    zombieAt(civilian, 5);
    gameSeconds(4);
    EXPECT_EQ(failedPanelSteps(), 1u);
    EXPECT_FALSE(capture->hasLine("run true"));
    EXPECT_EQ(civilian.aiState, State::walk);
}

TEST_F(CivilianEscape, CaughtThenShotBeforeItsCaughtDeathDiesOnceShotAfterItFailsTwice) {
    for (const bool shotLate : {false, true}) {
        SCOPED_TRACE(shotLate);
        // Both rounds share one log, so the counts below need it emptied first.
        capture->clear();
        watched.setPosition({9, 0, 0});
        auto& civilian = woken({0, 0, 0.5f});
        evaluation();
        zombieAt(civilian, 1.9f);
        evaluation();
        ASSERT_EQ(civilian.aiState, State::dead);
        // The caught death falls 1.7 s after the catch. A shot at 1.0 s comes before it and leaves
        // one panel step at 5.0 s; a shot at 2.0 s comes after it, so the panel steps at 5.7 s and
        // again at 6.0 s.
        gameSeconds(shotLate ? 2.0 : 1.0);
        civilian.CivilianDied();
        gameSeconds(6);
        EXPECT_EQ(capture->count("dead true"), shotLate ? 1u : 0u);
        EXPECT_EQ(failedPanelSteps(), shotLate ? 2u : 1u);
        civilian.object().destroy();
        frames(1);
    }
}

TEST_F(CivilianEscape, WithoutAZombieToWatchItWalksToItsGoalAndSaysWhy) {
    watched.destroy();
    frames(1);
    auto& civilian = woken({0, 0, 3});
    // Three units at 1.5 per second take 2 s, so it has long arrived.
    gameSeconds(5);
    EXPECT_EQ(civilian.aiState, State::idle);
    EXPECT_TRUE(flag(civilian, "walk"));
    EXPECT_EQ(civilian.object().position(), glm::vec3(0, 0, 3));
    EXPECT_TRUE(capture->hasLine("PlayerFlee on \"Civilian\": no active object tagged \"Zombie\""));
}

} // namespace
} // namespace sr
