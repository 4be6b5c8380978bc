/*
 * Checks the easing curves by their values, then the scale tweens built on them by stepping
 * frames. A tween runs on scaled or unscaled time, begins at the target's current scale and calls
 * its completion once at the end. At 60 frames per second a tween of 0.25 s takes 15 frames, so
 * the tests look one frame before the end and again on it.
 */
#include "engine_fixture.h"
#include "platform/ui/tween.h"

namespace sr::test {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve has to lie between Linear and InOutBounce to be
    // checked.
    for (int n = static_cast<int>(Ease::Linear); n <= static_cast<int>(Ease::InOutBounce); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(ease(static_cast<Ease>(n), 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(ease(static_cast<Ease>(n), 1.0f), 1.0f, 1e-3f);
    }
}

TEST(Ease, KnownShapes) {
    EXPECT_NEAR(ease(Ease::OutBounce, 0.5f), 0.765625f, 1e-5f);
    // The in curve is the out curve turned about its centre: its value at 0.3 is one minus the
    // other's at 0.7.
    EXPECT_NEAR(ease(Ease::InBounce, 0.3f), 1.0f - ease(Ease::OutBounce, 0.7f), 1e-6f);
    EXPECT_LT(ease(Ease::InOutBack, 0.1f), 0.0f); // pulls back before it goes
    EXPECT_GT(ease(Ease::InOutBack, 0.9f), 1.0f); // and overshoots before it settles
    EXPECT_NEAR(ease(Ease::InOutBack, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(ease(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

class Tweening : public EngineTest {
protected:
    SceneObject& target = engine->createObject("target");
    int completions = 0;
};

TEST_F(Tweening, UnscaledTweenRunsThroughAStoppedWorldAndEndsExactlyOnTime) {
    target.setLocalScale(glm::vec3(0.0f));
    engine->clock().setTimeScale(0.0);
    tweenScale(target, 1.0f, 0.25, Ease::OutBounce, TweenClock::Unscaled, [&] { ++completions; });
    frames(14);
    EXPECT_LT(target.localScale().x, 1.0f);
    EXPECT_EQ(completions, 0);
    frames(1);
    // An exact comparison: the last frame must land on the end value itself, not merely near it.
    EXPECT_EQ(target.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completions, 1);
    frames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ScaledTweenStandsWithTheWorldAndStartsFromTheCurrentScale) {
    target.setLocalScale(glm::vec3(0.5f));
    tweenScale(target, 1.0f, 1.0, Ease::Linear, TweenClock::Scaled);
    frames(30);
    // Half of the second has passed, so the scale is halfway from 0.5 to 1. A tween that started
    // from zero would show 0.5.
    EXPECT_NEAR(target.localScale().y, 0.75f, 1e-5f);
    engine->clock().setTimeScale(0.0);
    frames(30);
    EXPECT_NEAR(target.localScale().z, 0.75f, 1e-5f);
}

TEST_F(Tweening, ChainedTweensFollowOneAnotherWithoutLosingAFrame) {
    auto& second = engine->createObject("second");
    target.setLocalScale(glm::vec3(0.0f));
    second.setLocalScale(glm::vec3(0.0f));
    // The second tween is started from inside the first one's completion, so tweens may be added
    // while others are being advanced.
    tweenScale(target, 1.0f, 0.25, Ease::OutBounce, TweenClock::Unscaled,
               [&] { tweenScale(second, 1.0f, 0.25, Ease::OutBounce, TweenClock::Unscaled, [&] { ++completions; }); });
    // Two tweens of 15 frames fill exactly 30. Had the second begun a frame late, it would not be
    // finished after the next frame.
    frames(29);
    EXPECT_LT(second.localScale().x, 1.0f);
    frames(1);
    EXPECT_EQ(second.localScale().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ATweenDiesWithItsTargetAndAFailingCompletionIsLogged) {
    tweenScale(target, 0.0f, 0.1, Ease::Linear, TweenClock::Unscaled, [&] { ++completions; });
    // Destroyed before a frame has run: the completion must not be called for a target that is
    // gone.
    target.destroy();
    frames(10);
    EXPECT_EQ(completions, 0);

    auto& other = engine->createObject("other");
    tweenScale(other, 0.0f, 0.1, Ease::Linear, TweenClock::Unscaled, [] { throw MissingReference("panel"); });
    frames(10);
    EXPECT_TRUE(capture->hasLineContaining("Tween of \"other\" could not complete"));
}

} // namespace
} // namespace sr::test
