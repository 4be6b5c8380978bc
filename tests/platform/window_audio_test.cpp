#include <cmath>

#include <gtest/gtest.h>

#include "platform/window/sdl_audio_output.h"

namespace sr::test {

TEST(SdlAudioOutput, MixesVoicesAtTheirVolumesLoopsWrapAndEndedOnesLeave) {
    auto out = makeTestAudioOutput();
    auto tone = std::make_shared<AudioClip>("tone", 22050, std::vector<float>{0.5f, 0.5f, 0.5f});
    auto click = std::make_shared<AudioClip>("click", 22050, std::vector<float>{0.2f, -0.2f});
    out->voiceStarted({1, tone, 1.0f, true, 0});
    out->voiceStarted({2, click, 0.5f, false, 0});
    std::vector<float> buffer(5);
    out->mix(buffer.data(), 5);
    EXPECT_NEAR(buffer[0], std::tanh(0.6f), 1e-6);
    EXPECT_NEAR(buffer[1], std::tanh(0.4f), 1e-6);
    EXPECT_NEAR(buffer[3], std::tanh(0.5f), 1e-6); // the loop came round again

    out->voiceChanged({1, tone, 0.0f, true, 0});
    out->mix(buffer.data(), 5);
    for (float s : buffer) EXPECT_EQ(s, 0.0f); // the click ended, the tone is muted

    out->voiceChanged({1, tone, 1.0f, true, 0});
    out->voiceStopped({1, tone, 1.0f, true, 0});
    out->mix(buffer.data(), 5);
    for (float s : buffer) EXPECT_EQ(s, 0.0f);
}

} // namespace sr::test
