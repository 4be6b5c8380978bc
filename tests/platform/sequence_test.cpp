/*
 * Pins down in which frame a sequence wakes, what ends it, and that repeated steps behave alike as
 * coroutines and as cadences. The helper behaviours write frame numbers into vectors as they
 * resume, and the tests step frames and compare those records. A fresh engine counts frames from
 * zero at 60 per second, so a wait of 0.2 s wakes in frame 12. Owners matter throughout: a
 * sequence ends with the object that started it.
 */
#include <string>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace sr {
namespace {

class Waiter : public Behaviour {
    SR_CLASS(Waiter)
public:
    std::vector<long> wokeAt; // frame numbers
    Sequence scaled(double seconds, int times = 1) {
        for (int i = 0; i < times; ++i) {
            co_await waitSeconds(seconds);
            wokeAt.push_back(engine().clock().frameCount());
        }
    }
    Sequence unscaled(double seconds) {
        co_await waitRealtime(seconds);
        wokeAt.push_back(engine().clock().frameCount());
    }
    Sequence everyFrame(int times) {
        for (int i = 0; i < times; ++i) {
            co_await nextFrame();
            wokeAt.push_back(engine().clock().frameCount());
        }
    }
};

class Sequences : public test::EngineTest {
protected:
    Waiter& waiter = engine->createObject("waiter").add<Waiter>();
};

struct ScaleCase {
    double scale;
    double wait;
    long wakeFrame; // frame counted from the one after the start
};

TEST_F(Sequences, ScaledWaitsFollowTheTimeScale) {
    // At scale 1, 0.2 s takes 0.2 * 60 = 12 frames. At scale 0.1 a frame moves scaled time by a
    // tenth as much, so the same wait takes 120.
    for (const auto& c : {ScaleCase{1.0, 0.2, 12}, ScaleCase{0.1, 0.2, 120}, ScaleCase{1.0, 0.5, 30}}) {
        waiter.wokeAt.clear();
        engine->clock().setTimeScale(c.scale);
        const long started = engine->clock().frameCount();
        waiter.startSequence(waiter.scaled(c.wait));
        // Longer than the longest case, 120 frames, so no sequence is left over to write into the
        // next case's record.
        frames(200);
        ASSERT_EQ(waiter.wokeAt.size(), 1u) << "scale " << c.scale;
        EXPECT_EQ(waiter.wokeAt[0] - started, c.wakeFrame) << "scale " << c.scale;
    }
}

TEST_F(Sequences, TimeScaleZeroHoldsScaledWaitsButNotUnscaledOnes) {
    engine->clock().setTimeScale(0);
    waiter.startSequence(waiter.scaled(0.25));
    waiter.startSequence(waiter.unscaled(0.25));
    frames(600);
    // 0.25 s are 15 frames of unscaled time. The single entry shows that the scaled wait has not
    // woken in 600 frames.
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{15}));
    engine->clock().setTimeScale(1);
    // No scaled time passed during the stop, so the scaled wait still has its full 15 frames to
    // go.
    frames(15);
    EXPECT_EQ(waiter.wokeAt.size(), 2u);
}

TEST_F(Sequences, RepeatedWaitsDoNotDriftAndZeroWaitsLastAFrame) {
    waiter.startSequence(waiter.scaled(0.2, 5));
    frames(60);
    // Every wake falls on a multiple of 12. If each wait lost even one frame to rounding or to its
    // restart, the error would add up over the five rounds.
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{12, 24, 36, 48, 60}));
    waiter.wokeAt.clear();
    waiter.startSequence(waiter.scaled(0.0, 3));
    frames(3);
    // A wait of zero still gives up the current frame, so a loop of such waits advances once per
    // frame and cannot spin within one. The count goes on from frame 60 above.
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{61, 62, 63}));
}

TEST_F(Sequences, NextFrameResumesOncePerFrame) {
    waiter.startSequence(waiter.everyFrame(3));
    frames(5);
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{1, 2, 3}));
}

TEST_F(Sequences, StopByHandleAllAtOnceOrWithTheObject) {
    const auto handle = waiter.startSequence(waiter.scaled(0.1));
    waiter.stopSequence(handle);
    waiter.startSequence(waiter.scaled(0.1));
    waiter.startSequence(waiter.scaled(0.1));
    waiter.stopAllSequences();
    // The waits would end after 6 frames, so 20 are enough for a sequence that was not stopped to
    // show itself.
    frames(20);
    EXPECT_TRUE(waiter.wokeAt.empty());

    waiter.startSequence(waiter.scaled(0.1));
    waiter.object().setActive(false); // deactivation ends its sequences for good
    waiter.object().setActive(true);
    frames(20);
    EXPECT_TRUE(waiter.wokeAt.empty());

    waiter.startSequence(waiter.scaled(0.1));
    waiter.object().destroy();
    frames(20);
    EXPECT_EQ(engine->scheduler().runningCount(), 0u);
}

TEST_F(Sequences, TeardownStopsEveryRunningSequenceOfItsOwnerAndNoOtherOwners) {
    auto& other = engine->createObject("other").add<Waiter>();
    for (int i = 0; i < 40; ++i) {
        // i % 5 gives waits of 0, 3, 6, 9 and 12 frames, eight of each. After the 7 frames below,
        // the first three kinds have ended while the last two are still asleep, so the teardown
        // meets finished and waiting sequences mixed together.
        waiter.startSequence(waiter.scaled(0.05 * (i % 5))); // some end before the teardown
        waiter.startSequence(waiter.everyFrame(1000));
    }
    other.startSequence(other.everyFrame(1000));
    frames(7);
    const auto woken = waiter.wokeAt.size();
    waiter.object().setActive(false);
    // Read before another frame runs: deactivating the object removes its sequences at once and
    // leaves just the one of the other owner.
    EXPECT_EQ(engine->scheduler().runningCount(), 1u);
    frames(30);
    EXPECT_EQ(waiter.wokeAt.size(), woken);
    // The other owner woke in each of the 7 + 30 frames, undisturbed by the teardown beside it.
    EXPECT_EQ(other.wokeAt.size(), 37u);
}

TEST_F(Sequences, DisablingTheBehaviourKeepsItsSequencesRunning) {
    waiter.startSequence(waiter.scaled(0.1));
    waiter.setEnabled(false);
    // 0.1 s is 6 frames, so the wait ends on time although the behaviour is disabled. Deactivating
    // the object, by contrast, ends its sequences.
    frames(6);
    EXPECT_EQ(waiter.wokeAt.size(), 1u);
}

class Failing : public Behaviour {
    SR_CLASS(Failing)
public:
    Ref<SceneObject> none;
    Sequence run() {
        co_await nextFrame();
        // none is never assigned, so this access throws inside the resumed coroutine. The
        // scheduler has to catch it, log it under the object's name and drop the sequence.
        none->setActive(true);
    }
};

TEST_F(Sequences, AFailingSequenceIsLoggedAndEnds) {
    auto& f = engine->createObject("Failer").add<Failing>();
    f.startSequence(f.run());
    frames(2);
    EXPECT_TRUE(capture->hasLineContaining("(object \"Failer\", Failing.sequence)"));
    EXPECT_EQ(engine->scheduler().runningCount(), 0u);
}

// Steps that log who ran when, as a looping sequence or as a cadence.
class Stepper : public Behaviour {
    SR_CLASS(Stepper)
public:
    std::vector<std::string>* ran = nullptr;
    int stopAtStep = 0, failAtStep = 0;
    // Holds the handle from either way of starting, so that step() can end its own run by the same
    // call in both forms.
    SequenceHandle self;
    int steps = 0;

    void step() {
        // Name and frame together make the log show both when a step ran and its order among the
        // others in that frame.
        ran->push_back(object().name() + "@" + std::to_string(engine().clock().frameCount()));
        ++steps;
        if (steps == stopAtStep) stopSequence(self);
        if (steps == failAtStep) throw MissingReference("nothing");
    }
    Sequence looping(double seconds) {
        for (;;) {
            // Steps before waiting, so the first step does not wait out the interval; a cadence
            // has to match this.
            step();
            co_await waitSeconds(seconds);
        }
    }
    Cadence cadence(double seconds) {
        // The step receives its object as an untyped pointer. context and the cast must therefore
        // name the same type, here Stepper.
        return {.step = [](void* me) { static_cast<Stepper*>(me)->step(); }, .context = this, .seconds = seconds};
    }
};

TEST_F(Sequences, ARepeatedStepRunsWhenAndWhereALoopingSequenceWould) {
    struct Plan {
        const char* name;
        double seconds;
        int stopAtStep = 0, failAtStep = 0;
    };
    // In the mixed run the odd ones are cadences: one stops itself, one fails.
    const Plan plans[] = {{"a", 0.2}, {"b", 0.2, 3}, {"c", 0.1}, {"d", 0.2, 0, 2}, {"e", 0.05}, {"f", 0.2}};
    // Plays the same six plans on a new engine and returns the log with the number still running
    // after 50 frames. Objects are created in the same order in both runs, since that order
    // decides who goes first when waits end together.
    const auto run = [&](bool cadences) {
        engine = makeEngine(); // the same clock for both: ties between waits depend on it
        std::vector<std::string> ran;
        std::vector<Stepper*> steppers;
        for (std::size_t i = 0; i < std::size(plans); ++i) {
            auto& s = engine->createObject(plans[i].name).add<Stepper>();
            s.ran = &ran, s.stopAtStep = plans[i].stopAtStep, s.failAtStep = plans[i].failAtStep;
            // && binds before ?:, so in the mixed run b, d and f are cadences and a, c and e stay
            // sequences.
            s.self = cadences && i % 2 ? s.startRepeating(s.cadence(plans[i].seconds))
                                       : s.startSequence(s.looping(plans[i].seconds));
            steppers.push_back(&s);
        }
        frames(50);
        const auto running = engine->scheduler().runningCount();
        // The steppers write into the local ran through a pointer, so they are destroyed before it
        // goes out of scope.
        for (auto* s : steppers) s->object().destroy();
        frames(1);
        EXPECT_EQ(engine->scheduler().runningCount(), 0u);
        return std::pair(ran, running);
    };
    const auto sequences = run(false);
    const auto mixed = run(true);
    // Compares the whole log in order, so a cadence that ran in the right frame but in the wrong
    // place among its neighbours would fail here.
    EXPECT_EQ(mixed.first, sequences.first);
    EXPECT_EQ(mixed.second, sequences.second);
    // Of the six, b ends itself at its third step and d throws at its second.
    EXPECT_EQ(mixed.second, 4u) << "one stopped itself, one failed";
    EXPECT_TRUE(capture->hasLineContaining("(object \"d\", Stepper.sequence)"));
}

} // namespace
} // namespace sr
