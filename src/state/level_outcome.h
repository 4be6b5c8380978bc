#pragma once
// What the rules report during a level, kept in one place: the live zombie
// count and its one decrement, the payment for a kill in coins and in total
// score, the request to hide the fire control, and the level completed or
// failed. The characters and the shot rules report here; the play scene's
// controller subscribes and reacts.
// Reactions run at once, inside the report, so the frame they happen in is
// the frame the rule fired in.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace sr {

class Engine;

// Reactions to one kind of report; a reaction whose owner is gone is dropped.
class OutcomeEvent {
public:
    void subscribe(const Behaviour& owner, std::function<void()> reaction);
    void fire();

private:
    struct Reaction {
        Ref<const Behaviour> owner;
        std::function<void()> run;
    };
    std::vector<Reaction> reactions_;
};

// Why a level was lost, for the panel that says so.
enum class FailReason { None, Caught, CivilianShot, TimeUp };

class LevelOutcome {
public:
    static constexpr int kKillReward = 50;
    // What a kill adds to the total score, the leaderboard's statistic.
    static constexpr int kKillPoints = 10;
    static constexpr int kHeadShotKillPoints = 20;

    explicit LevelOutcome(Engine& engine) : engine_(engine) {}
    // The record of the level being played.
    static LevelOutcome& of(Engine& engine);

    int liveZombies = 0; // counted by the controller when the level starts
    int kills = 0;
    int coinsEarned = 0;
    int pointsEarned = 0; // what the level's kills added to the total score
    FailReason failReason = FailReason::None; // the first cause reported

    // A fresh record for the level being loaded.
    void startLevel();
    // One zombie fewer, the kill paid in coins and added to the total score,
    // which is saved on this device at once (a level failed later keeps it).
    void zombieKilled(bool headShot);
    // A zombie has reached the civilian: the fire control goes.
    void hideFire();
    void complete() { completed.fire(); }
    void fail(FailReason why);
    // Notes a cause without reporting the failure (the countdown's own path reports it).
    void noteFailReason(FailReason why);

    OutcomeEvent completed;
    OutcomeEvent failed;
    OutcomeEvent fireHidden;

private:
    Engine& engine_;
};

} // namespace sr
