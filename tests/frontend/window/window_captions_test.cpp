/*
 * Checks which started voices CaptionedOutput, wrapped round a silent output, turns into captions,
 * and that these expire.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "frontend/window/window_captions.h"

namespace sr::test {

class CaptionsTest : public EngineTest {};

TEST_F(CaptionsTest, CuesAreCaptionedForAFewSecondsMusicAndSilentVoicesAreNot) {
    CaptionedOutput out(*engine, std::make_unique<SilentOutput>());
    const auto clip = [](const char* name) { return std::make_shared<AudioClip>(name, 22050, std::vector<float>(10)); };
    out.voiceStarted({1, clip("ZombieGroan"), 1.0f, false, 0});
    out.voiceStarted({2, clip("LevelLoop"), 1.0f, true, 0});
    // Differs from voice 4 in id and volume only, so the single rifle shot caption shows the
    // silent one was skipped.
    out.voiceStarted({3, clip("RifleShot"), 0.0f, false, 0});
    out.voiceStarted({4, clip("RifleShot"), 1.0f, false, 0});
    EXPECT_EQ(out.recent(), (std::deque<std::string>{"[a zombie groans]", "[rifle shot]"}));
    // 181 frames, one more than three seconds at 60 a second.
    frames(60 * 3 + 1);
    EXPECT_TRUE(out.recent().empty());
    EXPECT_EQ(captionFor("MainMenuLoop"), "");
}

} // namespace sr::test
