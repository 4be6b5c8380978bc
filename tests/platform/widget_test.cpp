/*
 * Drives UI widgets through their public calls and checks what they keep, show or report. Counter
 * is the listener at the far end: it offers named operations through inspect(), a button binding
 * names one of them, and the fields then tell which operations ran. The fixture puts the widget
 * and the Counter on separate objects, so a test can hide the widget while its listener stays
 * alive.
 */
#include "engine_fixture.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/input_field_widget.h"
#include "platform/ui/scroll_view_widget.h"
#include "platform/ui/slider_widget.h"

namespace sr::test {
namespace {

class Counter : public Behaviour {
    SR_CLASS(Counter)
public:
    int hits = 0;
    std::string last;
    // Nothing assigns this reference, so "Broken" goes through an empty one and fails, which gives
    // the bindings a failure to get past.
    Ref<SceneObject> missing;
    void inspect(Inspector& in) override {
        in.operation("Hit", [this] { ++hits; });
        in.operation("Say", std::function<void(const std::string&)>([this](const std::string& s) { last = s; }));
        in.operation("Broken", [this] { missing->setActive(true); });
    }
};

class Widgets : public EngineTest {
protected:
    // The engine belongs to the base fixture, so it exists before these two initialisers run.
    SceneObject& object = engine->createObject("widget");
    Counter& counter = engine->createObject("counter").add<Counter>();
};

TEST_F(Widgets, SliderKeepsItsValueWithinItsBounds) {
    auto& slider = object.add<SliderWidget>();
    slider.setMaxValue(3);
    slider.setValue(slider.maxValue());
    EXPECT_EQ(slider.value(), 3.0f);
    slider.setValue(-2);
    EXPECT_EQ(slider.value(), 0.0f);
    // Starts from 2, inside 0 to 3, so that the new maximum of 1 has a value to pull down.
    slider.setValue(2);
    slider.setMaxValue(1); // pulls the value down with it
    EXPECT_EQ(slider.value(), 1.0f);
    slider.setMinValue(5); // the maximum follows a minimum above it
    EXPECT_EQ(slider.maxValue(), 5.0f);
    EXPECT_EQ(slider.value(), 5.0f);
}

TEST_F(Widgets, ImageFillStaysWithinZeroAndOneAndTheOverrideWins) {
    auto& image = object.add<ImageWidget>();
    image.setFillAmount(1.7f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
    image.setFillAmount(-0.1f);
    EXPECT_EQ(image.fillAmount(), 0.0f);
    image.sprite = "on";
    EXPECT_EQ(image.shownSprite(), "on");
    image.overrideSprite = "off";
    EXPECT_EQ(image.shownSprite(), "off");
}

TEST_F(Widgets, ButtonRunsItsBindingsOnlyWhenClickableAndShown) {
    auto& button = object.add<ButtonWidget>();
    button.onClick.add(counter, "Hit");
    button.onClick.add(counter, "Say", "MainMenu");
    EXPECT_TRUE(button.click());
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(counter.last, "MainMenu");
    button.clickable = false;
    EXPECT_FALSE(button.click());
    // Clickable again, so that the hidden object alone can refuse the next click.
    button.clickable = true;
    object.setActive(false);
    EXPECT_FALSE(button.click());
    EXPECT_EQ(counter.hits, 1);
}

TEST_F(Widgets, ABrokenBindingIsLoggedAndTheNextStillRuns) {
    auto& button = object.add<ButtonWidget>();
    button.onClick.add(counter, "Broken");
    // Bound after the failing one: a run that stopped at the failure would leave hits at 0.
    button.onClick.add(counter, "Hit");
    button.click();
    EXPECT_EQ(counter.hits, 1);
    EXPECT_TRUE(capture->hasLineContaining("missing reference"));
}

TEST_F(Widgets, InputFieldTellsLiveListenersOfRealChanges) {
    auto& field = object.add<InputFieldWidget>();
    auto& gone = engine->createObject("gone").add<Counter>();
    std::vector<std::string> heard;
    field.onValueChanged(counter, [&](const std::string& text) { heard.push_back(text); });
    field.onValueChanged(gone, [&](const std::string&) { heard.push_back("from the dead"); });
    // The listener's owner goes before the first change, so its callback must stay silent.
    gone.object().destroy();
    field.setText("Ann");
    // The same text again is no change, while clearing it is one: three calls, two entries heard.
    field.setText("Ann");
    field.setText("");
    EXPECT_EQ(heard, (std::vector<std::string>{"Ann", ""}));
}

TEST_F(Widgets, ScrollPositionIsNormalised) {
    auto& scroll = object.add<ScrollViewWidget>();
    scroll.setNormalizedPosition({-1.0f, 0.25f});
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(0.0f, 0.25f));
    scroll.setNormalizedPosition({3.0f, 2.0f});
    EXPECT_EQ(scroll.normalizedPosition(), glm::vec2(1.0f, 1.0f));
}

} // namespace
} // namespace sr::test
