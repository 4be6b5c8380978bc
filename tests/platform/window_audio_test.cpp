/*
 * Checks mixed sound by its numbers: voices go into a test SdlAudioOutput and the samples come
 * back out of mix(). The first test talks to the output directly. StereoMix instead hands the
 * output to the engine's AudioMixer and plays AudioSource components, so a sound passes from
 * source through mixer to output before it is measured. Expected levels are the tanh of the summed
 * voices.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/window/sdl_audio_output.h"

namespace sr::test {

TEST(SdlAudioOutput, MixesVoicesAtTheirVolumesLoopsWrapAndEndedOnesLeave) {
    auto out = makeTestAudioOutput();
    auto tone = std::make_shared<AudioClip>("tone", 22050, std::vector<float>{0.5f, 0.5f, 0.5f});
    auto click = std::make_shared<AudioClip>("click", 22050, std::vector<float>{0.2f, -0.2f});
    out->voiceStarted({1, tone, 1.0f, true, 0});
    out->voiceStarted({2, click, 0.5f, false, 0});
    std::vector<float> buffer(2 * 5); // left and right in turn
    // Both voices start together: frame 0 is 0.5 + 0.2 * 0.5 = 0.6 and frame 1 is 0.5 - 0.1 = 0.4.
    // The click has no third sample, and the tone's three run out before frame 3, where it starts
    // over at 0.5.
    out->mix(buffer.data(), 5);
    // A frame holds two floats, so frame n starts at index 2n and the right ear follows the left.
    for (int ear = 0; ear < 2; ++ear) {
        EXPECT_NEAR(buffer[0 + ear], std::tanh(0.6f), 1e-6);
        EXPECT_NEAR(buffer[2 + ear], std::tanh(0.4f), 1e-6);
        EXPECT_NEAR(buffer[6 + ear], std::tanh(0.5f), 1e-6); // the loop came round again
    }

    out->voiceChanged({1, tone, 0.0f, true, 0});
    out->mix(buffer.data(), 5);
    for (float s : buffer) EXPECT_EQ(s, 0.0f); // the click ended, the tone is muted

    // Full volume comes back first, so that the silence below can only come from the stop.
    out->voiceChanged({1, tone, 1.0f, true, 0});
    out->voiceStopped({1, tone, 1.0f, true, 0});
    out->mix(buffer.data(), 5);
    for (float s : buffer) EXPECT_EQ(s, 0.0f);
}


// What the mixer's voices sound like in stereo, heard from the view's eye.
class StereoMix : public EngineTest {
protected:
    AudioMixer& mixer = engine->service<AudioMixer>();
    // Does not own the output: the pointer is taken before the move in SetUp gives the output to
    // the mixer.
    SdlAudioOutput* heard = nullptr;
    // Each sample is 0.3, so the level read does not depend on how far the clip has played.
    AudioClipRef tone = std::make_shared<AudioClip>("tone", 22050, std::vector<float>(2000, 0.3f));

    void SetUp() override {
        auto out = makeTestAudioOutput();
        heard = out.get();
        mixer.setOutput(std::move(out));
    }
    void listen() { mixer.setListener({{0, 1.6f, 0}, {1, 0, 0}}); }
    AudioSource& speaker(const std::string& name, bool positional, glm::vec3 at) {
        auto& source = engine->createObject(name).add<AudioSource>();
        source.object().setPosition(at);
        source.positional = positional;
        source.setClip(tone);
        source.setLoop(true);
        source.play();
        return source;
    }
    std::pair<float, float> leftAndRight() {
        // A frame runs before the mix, so that a source just moved or started is heard as it now
        // stands.
        frames(1);
        std::vector<float> buffer(2 * 16);
        heard->mix(buffer.data(), 16);
        return {buffer[0], buffer[1]};
    }
};

TEST_F(StereoMix, ASourceIsLouderInTheEarOnItsSideAndFainterFarOff) {
    listen();
    auto& groan = speaker("Zombie", true, {0, 1.6f, 5});
    // The level at 5 m straight ahead, the yardstick for the far case at the end.
    const float near = leftAndRight().first;
    const struct {
        const char* where;
        glm::vec3 at;
        int side; // -1 louder left, 1 louder right, 0 even
    } cases[] = {
        {"ahead to the left", {-5, 1.6f, 5}, -1},
        {"ahead to the right", {5, 1.6f, 5}, 1},
        {"straight ahead", {0, 1.6f, 5}, 0},
        {"behind, to the left", {-3, 1.6f, -6}, -1},
    };
    for (const auto& c : cases) {
        groan.object().setPosition(c.at);
        const auto [left, right] = leftAndRight();
        if (c.side == 0) EXPECT_FLOAT_EQ(left, right) << c.where;
        else EXPECT_GT(c.side < 0 ? left - right : right - left, 0.05f) << c.where;
    }
    groan.object().setPosition({0, 1.6f, 60});
    EXPECT_LT(leftAndRight().first, near * 0.5f) << "60 m off";
}

// Music and clicks belong to no place; and until someone listens (headless
// runs) every voice is heard in the middle at its own volume.
TEST_F(StereoMix, UnplacedVoicesAndAnUnheardMixerStayInTheMiddle) {
    // Far to the left, which would favour one ear if listen() had been called already.
    speaker("Zombie", true, {-20, 1.6f, 0});
    auto [left, right] = leftAndRight();
    EXPECT_FLOAT_EQ(left, right);
    EXPECT_NEAR(left, std::tanh(0.3f), 1e-6);
    listen();
    // Silences the first voice, so that the music alone makes up the 0.3.
    engine->findObject("Zombie")->get<AudioSource>()->stop();
    speaker("Music", false, {-20, 1.6f, 0});
    std::tie(left, right) = leftAndRight();
    EXPECT_FLOAT_EQ(left, right);
    EXPECT_NEAR(left, std::tanh(0.3f), 1e-6);
}

} // namespace sr::test
