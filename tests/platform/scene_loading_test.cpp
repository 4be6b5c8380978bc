/*
 * Registers two small scenes for every test, then drives the engine through plain, background and
 * held loads by stepping frames by hand. A request changes nothing until a frame runs, so the
 * tests read the active scene before and after stepping. The controller's registration is static
 * and outlives both scene and engine, which is why the setup clears it first.
 */
#include "engine_fixture.h"

namespace sr {
namespace {

class Controller : public Behaviour {
    SR_CLASS(Controller)
public:
    static Ref<Controller> Instance;
    void onCreated() override {
        // The first one created wins. A Ref tests false once its object is gone, so a later visit
        // can register again although nothing resets Instance on unload.
        if (!Instance) Instance = *this;
    }
};
Ref<Controller> Controller::Instance;

class SceneLoading : public test::EngineTest {
protected:
    void SetUp() override {
        Controller::Instance = nullptr;
        engine->scenes().add("First", [](Scene& s) {
            s.create("keeper");
            s.create("controller").add<Controller>();
        });
        engine->scenes().add("Second", [](Scene& s) { s.create("second-only"); });
    }
};

TEST_F(SceneLoading, LoadTakesEffectBetweenFramesAndKeepsSurvivors) {
    engine->loadScene("First");
    EXPECT_EQ(engine->activeSceneName(), "");
    frames(1);
    EXPECT_EQ(engine->activeSceneName(), "First");
    auto* keeper = engine->findObject("keeper");
    ASSERT_NE(keeper, nullptr);
    engine->keepAcrossLoads(*keeper);

    loadNow("Second");
    // Second creates no keeper, so finding the same pointer proves that the object survived and
    // was not rebuilt.
    EXPECT_EQ(engine->findObject("keeper"), keeper);
    EXPECT_EQ(engine->findObject("controller"), nullptr);
    EXPECT_NE(engine->findObject("second-only"), nullptr);
}

TEST_F(SceneLoading, ARegistrationDiesWithItsSceneAndTheNextVisitRegistersAgain) {
    loadNow("First");
    auto* first = Controller::Instance.tryGet();
    ASSERT_NE(first, nullptr);
    loadNow("Second");
    EXPECT_FALSE(Controller::Instance);
    loadNow("First");
    EXPECT_TRUE(Controller::Instance);
}

TEST_F(SceneLoading, BackgroundLoadRisesToPointNineThenActivates) {
    auto op = engine->loadSceneAsync("Second");
    std::vector<float> progress;
    while (!op->isDone) {
        frames(1);
        progress.push_back(op->progress);
        // Bounds the loop, so a load that never finishes fails the test instead of hanging it.
        ASSERT_LT(progress.size(), 20u);
    }
    // Four frames add 0.225 each up to 0.9, and a fifth activates the scene and jumps to 1.
    const std::vector<float> expected{0.225f, 0.45f, 0.675f, 0.9f, 1.0f};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6f);
    EXPECT_EQ(engine->activeSceneName(), "Second");
}

TEST_F(SceneLoading, HeldActivationWaitsAtPointNine) {
    auto op = engine->loadSceneAsync(1);
    op->allowSceneActivation = false;
    // Loading needs four frames to reach 0.9; after ten, the flag is what still holds it back.
    frames(10);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone);
}

TEST_F(SceneLoading, UnknownSceneIsLoggedAndNothingChanges) {
    loadNow("First");
    loadNow("Nowhere");
    EXPECT_EQ(engine->activeSceneName(), "First");
    EXPECT_TRUE(capture->hasLineContaining("Scene 'Nowhere' couldn't be loaded"));
}

} // namespace
} // namespace sr
