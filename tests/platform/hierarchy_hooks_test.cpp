/*
 * Checks the order in which created, enabled, disabled and destroyed hooks run through a small
 * object tree, also when a hook changes that tree. Each object carries a Node that writes its name
 * and the hook to a shared journal, then runs a job the test may have given it. The tests build
 * the tree, clear the journal where earlier entries would get in the way, act, and compare the
 * whole journal.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace sr {
namespace {

using Journal = std::vector<std::string>;
// Shared by all nodes, so the entries keep the order of the calls across objects; SetUp empties it
// for each test.
Journal journal;

// Records its hooks; a test may hand it something to do in one of them.
class Node : public Behaviour {
    SR_CLASS(Node)
public:
    std::function<void(Node&)> inCreated, inEnabled, inDisabled, inDestroyed;
    void onCreated() override { hook("created", inCreated); }
    void onEnabled() override { hook("enabled", inEnabled); }
    void onDisabled() override { hook("disabled", inDisabled); }
    void onDestroyed() override { hook("destroyed", inDestroyed); }

private:
    void hook(const char* name, const std::function<void(Node&)>& then) {
        // Written before the job runs, so hooks set off by the job land after this entry.
        journal.push_back(object().name() + ":" + name);
        if (then) then(*this);
    }
};

// root { a { a1 }, b }, built as a scene is: hooks run once the whole tree is there.
class HierarchyHooks : public test::EngineTest {
protected:
    SceneObject* root = nullptr;
    SceneObject* a = nullptr;
    SceneObject* a1 = nullptr;
    SceneObject* b = nullptr;
    // Must be set before build(), as the scene's builder calls it once the nodes exist.
    std::function<void()> beforeLive; // to hand nodes their jobs before any hook runs

    void SetUp() override {
        journal.clear();
        // The builder runs when the scene is loaded, not here; until then the four pointers are
        // null.
        engine->scenes().add("Tree", [this](Scene& scene) {
            root = &scene.create("root");
            a = &scene.create("a", root);
            a1 = &scene.create("a1", a);
            b = &scene.create("b", root);
            for (auto* o : {root, a, a1, b}) o->add<Node>();
            if (beforeLive) beforeLive();
        });
    }
    void build() { loadNow("Tree"); }
    static Node& node(SceneObject* o) { return *o->get<Node>(); }
};

TEST_F(HierarchyHooks, ParentsRunEachHookBeforeTheirChildrenInTreeOrder) {
    build();
    EXPECT_EQ(journal, (Journal{"root:created", "root:enabled", "a:created", "a:enabled", "a1:created", "a1:enabled",
                                "b:created", "b:enabled"}));
    journal.clear();
    root->setActive(false);
    EXPECT_EQ(journal, (Journal{"root:disabled", "a:disabled", "a1:disabled", "b:disabled"}));
    journal.clear();
    root->setActive(true); // created runs once only
    EXPECT_EQ(journal, (Journal{"root:enabled", "a:enabled", "a1:enabled", "b:enabled"}));
    journal.clear();
    root->destroy(); // each object is disabled and destroyed before its children
    EXPECT_EQ(journal, (Journal{"root:disabled", "root:destroyed", "a:disabled", "a:destroyed", "a1:disabled",
                                "a1:destroyed", "b:disabled", "b:destroyed"}));
}

// The job runs inside a's created hook, so a is inactive before its enabled hook is due: neither
// that hook nor any of a1's runs, while the sibling b carries on. Activating a later picks up what
// was held back, without a second created for a.
TEST_F(HierarchyHooks, AHookThatDeactivatesItsObjectHoldsBackItsChildren) {
    beforeLive = [this] { node(a).inCreated = [](Node& n) { n.object().setActive(false); }; };
    build();
    EXPECT_EQ(journal, (Journal{"root:created", "root:enabled", "a:created", "b:created", "b:enabled"}));
    journal.clear();
    a->setActive(true);
    EXPECT_EQ(journal, (Journal{"a:enabled", "a1:created", "a1:enabled"}));
}

// a1 is destroyed before its turn came, so it gets neither created nor destroyed, and it has
// already left a's children when the load is over.
TEST_F(HierarchyHooks, AChildDestroyedByItsParentsHookGetsNoHooksAtAll) {
    beforeLive = [this] { node(a).inEnabled = [this](Node&) { a1->destroy(); }; };
    build();
    EXPECT_EQ(journal, (Journal{"root:created", "root:enabled", "a:created", "a:enabled", "b:created", "b:enabled"}));
    EXPECT_EQ(a->childCount(), 0u);
}

// a2 joins after a1 in the tree, yet its hooks come first: a is already live, so a2 need not wait
// for the walk to reach a's children.
TEST_F(HierarchyHooks, AChildMadeInAHookRunsItsHooksAtOnceWithinThatHook) {
    beforeLive = [this] {
        node(a).inEnabled = [this](Node&) { engine->createObject("a2", a).add<Node>(); };
    };
    build();
    EXPECT_EQ(journal, (Journal{"root:created", "root:enabled", "a:created", "a:enabled", "a2:created", "a2:enabled",
                                "a1:created", "a1:enabled", "b:created", "b:enabled"}));
}

TEST_F(HierarchyHooks, AChildMadeWhileItsParentIsDestroyedNeverGoesLiveAndGoesWithIt) {
    build();
    // Given after build(), since the job is wanted in the destruction and no earlier hook needs
    // it.
    node(a).inDestroyed = [this](Node&) { engine->createObject("late", a).add<Node>(); };
    journal.clear();
    root->destroy();
    // Further frames give a late hook or a surviving object the chance to show itself.
    frames(2);
    EXPECT_EQ(engine->findObject("late", true), nullptr);
    EXPECT_EQ(journal, (Journal{"root:disabled", "root:destroyed", "a:disabled", "a:destroyed", "a1:disabled",
                                "a1:destroyed", "b:disabled", "b:destroyed"}));
}

} // namespace
} // namespace sr
