/*
 * Runs a scene with a player and a panel through headless frames to check how death and steering
 * unfold over time. The fixture wires the death event to a counter on the panel, and the tests
 * advance the clock in seconds turned into whole frames. Fields build the scene in declaration
 * order, so root must stay above the components and the camera that use it.
 */
#include "engine_fixture.h"
#include "platform/fpkit/player.h"
#include "platform/fpkit/player_damage.h"
#include "platform/fpkit/player_input.h"

namespace sr::test {
namespace {

class Panel : public Behaviour {
    SR_CLASS(Panel)
public:
    int shows = 0;
    void inspect(Inspector& in) override { in.operation("Show", [this] { ++shows; }); }
};

class Player : public EngineTest {
protected:
    SceneObject& root = engine->createObject("fpsMain");
    FirstPersonPlayer& player = root.add<FirstPersonPlayer>();
    PlayerInput& input = root.add<PlayerInput>();
    PlayerDamage& damage = root.add<PlayerDamage>();
    Panel& panel = engine->createObject("panel").add<Panel>();
    SceneObject& camera = engine->createObject("camera", &root);

    void SetUp() override {
        player.playerCamera = camera;
        damage.onDeathShown.add(panel, "Show");
    }
    // Rounds instead of truncating, since a quotient such as 2.9999 would otherwise lose a frame.
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kHeadlessFrameTime))); }
};

TEST_F(Player, DiesBelowOneHitPointThenShowsThePanelAndStopsTheWorld) {
    damage.ApplyDamage(99.0f); // one hit point left is still alive
    EXPECT_FALSE(damage.isDead());
    damage.ApplyDamage(damage.hitPoints);
    EXPECT_TRUE(damage.isDead());
    EXPECT_FALSE(input.enabled());

    // Steps to just short of 2 s and then onto it bracket the panel; the same steps bracket the
    // freeze at 3 s.
    seconds(1.95);
    EXPECT_EQ(panel.shows, 0);
    seconds(0.05);
    EXPECT_EQ(panel.shows, 1);
    seconds(0.95);
    EXPECT_EQ(engine->clock().timeScale(), 1.0);
    seconds(0.05);
    EXPECT_EQ(engine->clock().timeScale(), 0.0);

    // Unfreezes the clock, so that a second showing would have time to happen.
    engine->clock().setTimeScale(1.0);
    damage.ApplyDamage(50);
    seconds(4);
    EXPECT_EQ(panel.shows, 1); // a dead player takes no more damage
}

TEST_F(Player, ArrowKeysTurnTheViewOnlyWhileInputIsEnabled) {
    engine->input().pressKey(Key::Right);
    engine->input().pressKey(Key::Up);
    seconds(0.5);
    EXPECT_NEAR(root.eulerAngles().y, 30.0f, 0.5f);
    EXPECT_LT(camera.localRotation().x, 0.0f); // pitched up

    input.setEnabled(false);
    const auto heading = root.rotation();
    seconds(0.5);
    EXPECT_EQ(root.rotation(), heading);
    EXPECT_EQ(FirstPersonPlayer::of(camera), &player);
}

} // namespace
} // namespace sr::test
