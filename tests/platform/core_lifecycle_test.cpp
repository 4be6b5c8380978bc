/*
 * Checks the life of objects and behaviours in the engine: the order of their hooks, references to
 * destroyed objects, delayed calls, lookups, templates and operations called by name. Most tests
 * build objects, step frames and compare the journal, a shared list to which each Recorder hook
 * adds its label and hook name. Creating, enabling, disabling and destroying show up in it at
 * once, while start and frame entries need a frame to be stepped.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/core/operations.h"

namespace sr {
namespace {

// Global so that hooks can still write to it while their object is being destroyed. It outlives a
// test, so the fixture empties it before each one.
std::vector<std::string> journal;

class Recorder : public Behaviour {
    SR_CLASS(Recorder)
public:
    std::string label = "r";
    void onCreated() override { journal.push_back(label + ":created"); }
    void onEnabled() override { journal.push_back(label + ":enabled"); }
    void onBeforeFirstFrame() override { journal.push_back(label + ":start"); }
    void onFrame() override { journal.push_back(label + ":frame"); }
    void onDisabled() override { journal.push_back(label + ":disabled"); }
    void onDestroyed() override { journal.push_back(label + ":destroyed"); }
};

class Lifecycle : public test::EngineTest {
protected:
    void SetUp() override { journal.clear(); }
    // The enabled flag is set while the object is still inactive, so a Recorder made disabled is
    // created on activation without ever having been enabled.
    Recorder& spawnRecorder(const std::string& label, bool enabled = true) {
        auto& object = engine->createObject(label);
        object.setActive(false); // so the label is in place before its first hook
        auto& r = object.add<Recorder>();
        r.label = label;
        r.setEnabled(enabled);
        object.setActive(true);
        return r;
    }
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, HooksRunInTheDocumentedOrder) {
    auto& r = spawnRecorder("a");
    frames(2);
    // No frame follows: the disabled and destroyed hooks run within destroy itself.
    r.object().destroy();
    EXPECT_EQ(journal, (Journal{"a:created", "a:enabled", "a:start", "a:frame", "a:frame", "a:disabled", "a:destroyed"}));
}

TEST_F(Lifecycle, AuthoredDisabledBehaviourStartsOnlyWhenEnabled) {
    // Created on the object's activation, but no start steps while disabled.
    auto& object = engine->createObject("host");
    object.setActive(false);
    auto& r = object.add<Recorder>();
    r.setEnabled(false);
    object.setActive(true);
    frames(3);
    EXPECT_EQ(journal, (Journal{"r:created"}));
    r.setEnabled(true);
    // Enabling on an active object calls onEnabled right away; the start hook waits for the next
    // frame and runs just before the first onFrame.
    EXPECT_EQ(journal.back(), "r:enabled");
    frames(1);
    EXPECT_EQ(journal, (Journal{"r:created", "r:enabled", "r:start", "r:frame"}));
}

TEST_F(Lifecycle, InactiveParentHoldsBackChildHooks) {
    auto& parent = engine->createObject("parent");
    parent.setActive(false);
    auto& child = engine->createObject("child", &parent);
    // Under an inactive parent not even onCreated runs when the behaviour is added, so the label
    // can still be set here and every entry bears it.
    child.add<Recorder>().label = "child";
    frames(1);
    EXPECT_TRUE(journal.empty());
    parent.setActive(true);
    frames(1);
    EXPECT_EQ(journal, (Journal{"child:created", "child:enabled", "child:start", "child:frame"}));
    parent.setActive(false);
    // Switching off the parent reaches the child's behaviours at once, though the child's own
    // active flag was not touched.
    EXPECT_EQ(journal.back(), "child:disabled");
}

class Thrower : public Behaviour {
    SR_CLASS(Thrower)
public:
    Ref<SceneObject> missing;
    int frames = 0;
    // Counts before it throws, so the count shows that the hook is called again in the next frame
    // in spite of the failure.
    void onFrame() override {
        ++frames;
        missing->setActive(false); // never assigned
    }
};

TEST_F(Lifecycle, MissingReferenceIsLoggedWithObjectAndHookAndTheFrameGoesOn) {
    auto& thrower = engine->createObject("Broken").add<Thrower>();
    auto& after = spawnRecorder("after");
    frames(2);
    EXPECT_EQ(thrower.frames, 2);
    EXPECT_TRUE(capture->hasLineContaining("(object \"Broken\", Thrower.onFrame)"));
    // Two entries for two frames: an exception ends the hook that threw, not the frame for the
    // other behaviours.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after:frame"), 2);
    (void)after;
}

TEST_F(Lifecycle, RefEmptiesWhenTargetIsDestroyed) {
    auto& object = engine->createObject("target");
    Ref<SceneObject> ref(object);
    Ref<Recorder> behaviour(object.add<Recorder>());
    EXPECT_TRUE(ref);
    object.destroy();
    // Both refs empty as soon as destroy returns, the one to the behaviour included, although the
    // memory is held until the end of the frame. Using an empty ref throws MissingReference.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviour);
    frames(1); // memory released at frame end; the refs stay safe
    EXPECT_THROW(ref->name(), MissingReference);
}

TEST_F(Lifecycle, ARefStaysEmptyWhenANewcomerTakesItsTargetsMemory) {
    auto& object = engine->createObject("first");
    Ref<SceneObject> ref(object);
    Ref<Recorder> behaviour(object.add<Recorder>());
    // The addresses are kept only to be compared later; they must not be followed once the object
    // is gone.
    const void* block = &object;
    const void* behaviourBlock = behaviour.tryGet();
    object.destroy();
    frames(1); // its blocks go back to their pools

    auto& newcomer = engine->createObject("second");
    auto& newBehaviour = newcomer.add<Recorder>();
    // Asserted, not expected: if the pool gave out another block, the checks below would pass
    // without testing reuse.
    ASSERT_EQ(static_cast<const void*>(&newcomer), block) << "the pool hands the freed block out again";
    ASSERT_EQ(static_cast<const void*>(&newBehaviour), behaviourBlock);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviour);
    // Both refs were made for the same address and still differ, so a ref cannot be telling its
    // target by address alone.
    EXPECT_FALSE(ref == Ref<SceneObject>(newcomer));
    EXPECT_TRUE(Ref<SceneObject>(newcomer));
}

TEST_F(Lifecycle, DelayedRemovalWaitsInGameTime) {
    auto& object = engine->createObject("blood");
    Ref<SceneObject> ref(object);
    object.destroy(0.5);
    // The removal falls due in the 30th frame, which fits steps of 1/60 s: 29 frames make about
    // 0.483 s, 30 make 0.5 s.
    frames(29);
    EXPECT_TRUE(ref);
    frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, AFailingDelayedCallIsLoggedAndTheOthersStillRun) {
    bool ran = false;
    // Queued first and due in the same frame as the next call, so the exception is raised while
    // another call is still waiting its turn.
    engine->after(0.1, nullptr, [] { throw MissingReference("blood template"); });
    engine->after(0.1, nullptr, [&] { ran = true; });
    frames(6);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(capture->hasLine("delayed call failed: missing reference: blood template"));
}

TEST_F(Lifecycle, DestroyingAnObjectCancelsThePendingCallsOfItsWholeSubtree) {
    auto& parent = engine->createObject("car");
    auto& child = engine->createObject("wheel", &parent);
    auto& horn = child.add<Recorder>();
    int ran = 0;
    // The second argument is the owner whose end cancels the call. The owners here are a behaviour
    // on the child and the child itself, yet it is the parent that gets destroyed.
    engine->after(0.1, &horn, [&] { ++ran; });
    engine->after(0.1, &child, [&] { ++ran; });
    engine->after(0.1, nullptr, [&] { ++ran; }); // nobody's: runs whatever goes
    parent.destroy();
    // Twelve frames are twice the 0.1 s delay, so a call that was not cancelled would have run by
    // now.
    frames(12);
    EXPECT_EQ(ran, 1);
}

TEST_F(Lifecycle, ARunawayChainOfDelayedCallsIsCappedPerFrameAndLogged) {
    std::size_t calls = 0;
    // Each call queues two more with no delay, and these fall due in the next frame, so the number
    // doubles every frame.
    std::function<void()> spread = [&] {
        ++calls;
        engine->after(0, nullptr, spread);
        engine->after(0, nullptr, spread);
    };
    engine->after(0, nullptr, spread);
    const std::string line = "More than 10000 delayed calls due in one frame; the rest wait for the next frame";
    // Frame 14 has 8192 calls due and stays under the cap. Frame 15 has 16384, runs 10000 and
    // leaves 6384; with the 20000 newly queued, frame 16 is over the cap as well. The line is
    // logged once for each such frame, so the count is 1, then 2.
    for (int frame = 1; frame <= 16; ++frame) {
        const std::size_t before = calls;
        frames(1);
        EXPECT_LE(calls - before, 10000u) << "frame " << frame;
        // Frame n has 2^(n-1) calls due: the cap first holds in frame 15.
        EXPECT_EQ(capture->count(line), frame < 15 ? 0u : frame - 14u) << "frame " << frame;
    }
}

TEST_F(Lifecycle, FindsSeeOnlyActiveObjectsInCreationOrder) {
    auto& a = engine->createObject("a");
    auto& b = engine->createObject("b");
    auto& c = engine->createObject("c");
    for (auto* o : {&a, &b, &c}) o->setTag("ZombieEnemy");
    b.setActive(false);
    EXPECT_EQ(engine->findWithTag("ZombieEnemy"), &a);
    EXPECT_EQ(engine->findAllWithTag("ZombieEnemy"), (std::vector<SceneObject*>{&a, &c}));
    EXPECT_EQ(engine->findObject("b"), nullptr);
    // The second argument lets the search include inactive objects.
    EXPECT_EQ(engine->findObject("b", true), &b);
}

TEST_F(Lifecycle, SpawnBuildsTheTemplateAtThePoseAndRunsItsHooksAtOnce) {
    // The builder fills in the root before its hooks run, which is why the first entry already
    // reads "bullet:created" and not the default label.
    Template bullet{"bullet", [](SceneObject& root) {
                        root.add<Recorder>().label = "bullet";
                        root.engine().createObject("trail", &root);
                    }};
    auto& copy = engine->spawn(bullet, {1, 2, 3}, quatFromEuler({0, 90, 0}));
    EXPECT_EQ(journal, (Journal{"bullet:created", "bullet:enabled"}));
    EXPECT_EQ(copy.childCount(), 1u);
    EXPECT_NEAR(copy.position().y, 2.0f, 1e-6f);
    // A turn of 90 degrees about the y axis points forward along +x.
    EXPECT_NEAR(copy.forward().x, 1.0f, 1e-5f);
    frames(1);
    EXPECT_EQ(journal[2], "bullet:start");
}

// Offers two operations by name, one without an argument and one taking a string, for an EventList
// to find through inspect.
class Counter : public Behaviour {
    SR_CLASS(Counter)
public:
    int hits = 0;
    std::string last;
    void inspect(Inspector& in) override {
        in.operation("Hit", std::function<void()>([this] { ++hits; }));
        in.operation("Say", std::function<void(const std::string&)>([this](const std::string& s) { last = s; }));
    }
};

TEST_F(Lifecycle, EventListCallsOperationsByNameAndLogsUnknownOnes) {
    auto& counter = engine->createObject("counter").add<Counter>();
    EventList list;
    list.add(counter, "Hit");
    list.add(counter, "Say", "MainMenu");
    // Adding a name the behaviour does not offer is accepted; it ends in a log line, not an
    // exception.
    list.add(counter, "Nope");
    list.invoke();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(counter.last, "MainMenu");
    EXPECT_TRUE(capture->hasLine("Counter has no operation \"Nope\""));
}

} // namespace
} // namespace sr
