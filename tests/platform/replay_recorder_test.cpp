#include "engine_fixture.h"
#include "platform/fpkit/weapon.h"
#include "platform/replay/replay.h"
#include "platform/ui/button_widget.h"

namespace sr::test {
namespace {

// Clicks its button from inside a frame, as game code may.
class FrameClicker : public Behaviour {
    SR_CLASS(FrameClicker)
public:
    Ref<SceneObject> button;
    void onFrame() override { button->get<ButtonWidget>()->click(); }
};

class Recording : public EngineTest {
protected:
    Recording() { recorder().enable(); }
    ReplayRecorder& recorder() { return engine->service<ReplayRecorder>(); }
    SceneObject& panel = engine->createObject("Panel");
    SceneObject& buttonObject = engine->createObject("Scope", &panel);
    ButtonWidget& button = buttonObject.add<ButtonWidget>();
    Weapon& weapon = engine->createObject("Rifle").add<Weapon>();
};

TEST_F(Recording, KeepsThePlayersInputsButNotWhatTheyOrTheFrameSetOff) {
    button.onClick.add(weapon, "toggleScope");
    frames(2);
    EXPECT_TRUE(button.click()); // the player's: noted, the scope it toggles is not
    auto& clicker = engine->createObject("clicker").add<FrameClicker>();
    clicker.button = buttonObject;
    frames(1); // the game's own click, inside the frame
    button.clickable = false;
    EXPECT_FALSE(button.click());

    ASSERT_EQ(recorder().inputs().size(), 2u);
    EXPECT_EQ(recorder().inputs()[0], (InputRecord{2, InputKind::Click, "Scope", 1}));
    EXPECT_EQ(recorder().inputs()[1], (InputRecord{3, InputKind::Click, "Scope", 0}));
}

// A window meets the player's click while drawing, inside a frame: it runs
// between frames, where a headless run's inputs come, and is noted there.
TEST_F(Recording, AClickMetWhileDrawingIsThePlayersBetweenFrames) {
    frames(4);
    engine->betweenFrames([this] { button.click(); });
    EXPECT_TRUE(recorder().inputs().empty());
    frames(1);
    ASSERT_EQ(recorder().inputs().size(), 1u);
    EXPECT_EQ(recorder().inputs()[0], (InputRecord{4, InputKind::Click, "Scope", 1}));
}

TEST_F(Recording, NamesATargetByAsFewParentsAsTellItApart) {
    auto& other = engine->createObject("Other");
    auto& twin = engine->createObject("Scope", &other);
    EXPECT_EQ(replayTarget(buttonObject), "Scope");
    EXPECT_EQ(replayTarget(twin), "Other/Scope");
}

} // namespace
} // namespace sr::test
