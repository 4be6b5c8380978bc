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
    for (const auto& c : {ScaleCase{1.0, 0.2, 12}, ScaleCase{0.1, 0.2, 120}, ScaleCase{1.0, 0.5, 30}}) {
        waiter.wokeAt.clear();
        engine->clock().setTimeScale(c.scale);
        const long started = engine->clock().frameCount();
        waiter.startSequence(waiter.scaled(c.wait));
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
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{15}));
    engine->clock().setTimeScale(1);
    frames(15);
    EXPECT_EQ(waiter.wokeAt.size(), 2u);
}

TEST_F(Sequences, RepeatedWaitsDoNotDriftAndZeroWaitsLastAFrame) {
    waiter.startSequence(waiter.scaled(0.2, 5));
    frames(60);
    EXPECT_EQ(waiter.wokeAt, (std::vector<long>{12, 24, 36, 48, 60}));
    waiter.wokeAt.clear();
    waiter.startSequence(waiter.scaled(0.0, 3));
    frames(3);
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
        waiter.startSequence(waiter.scaled(0.05 * (i % 5))); // some end before the teardown
        waiter.startSequence(waiter.everyFrame(1000));
    }
    other.startSequence(other.everyFrame(1000));
    frames(7);
    const auto woken = waiter.wokeAt.size();
    waiter.object().setActive(false);
    EXPECT_EQ(engine->scheduler().runningCount(), 1u);
    frames(30);
    EXPECT_EQ(waiter.wokeAt.size(), woken);
    EXPECT_EQ(other.wokeAt.size(), 37u);
}

TEST_F(Sequences, DisablingTheBehaviourKeepsItsSequencesRunning) {
    waiter.startSequence(waiter.scaled(0.1));
    waiter.setEnabled(false);
    frames(6);
    EXPECT_EQ(waiter.wokeAt.size(), 1u);
}

class Failing : public Behaviour {
    SR_CLASS(Failing)
public:
    Ref<SceneObject> none;
    Sequence run() {
        co_await nextFrame();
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

} // namespace
} // namespace sr
