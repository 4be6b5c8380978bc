/*
 * Plays short synthesised clips through one audio source and reads the mixer's list of voices to
 * see what sounds. Time passes by stepping frames, so a clip ends when enough of them have run.
 * The source's own clip and its one-shot overlays are separate voices: overlays add to the clip,
 * while stopping or disabling the source silences both.
 */
#include "engine_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_synth.h"

namespace sr {
namespace {

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSource& source = engine->createObject("Speaker").add<AudioSource>();
    // The music lasts 1 second and the click 0.1, and the waits in the tests are chosen around
    // these lengths.
    AudioClipRef music = synth::melody("Music", {{440.0, 1.0}}, synth::Wave::Sine, 0.5);
    AudioClipRef click = synth::melody("Click", {{1800.0, 0.1}}, synth::Wave::Square, 0.02);

    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& v : engine->service<AudioMixer>().voices()) names.push_back(v.clip->name());
        return names;
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number does not
    // lose one: 0.2 seconds are 12 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
};

TEST_F(AudioSourceTest, VolumeIsLimitedToZeroToOne) {
    for (auto [given, kept] : {std::pair{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.3f, 0.3f}}) {
        source.setVolume(given);
        EXPECT_FLOAT_EQ(source.volume(), kept) << given;
    }
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentButTakesClipAndLoopAndRestartsWhenEnabled) {
    source.setEnabled(false);
    source.setClip(music);
    source.setLoop(true);
    source.play();
    source.playOneShot(click);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(source.clip(), music);

    source.setEnabled(true);
    // Enabling starts the clip, but the one-shot asked for while disabled is gone and not played
    // late.
    EXPECT_EQ(playing(), std::vector<std::string>{"Music"});
    seconds(3.0); // longer than the clip: it loops
    EXPECT_TRUE(source.isPlaying());

    source.setEnabled(false);
    EXPECT_TRUE(playing().empty());
}

TEST_F(AudioSourceTest, OneShotOverlaysNeitherReplaceTheClipNorCutWhatPlays) {
    source.setClip(music);
    source.play();
    source.playOneShot(click);
    source.playOneShot(click);
    EXPECT_EQ(playing(), (std::vector<std::string>{"Music", "Click", "Click"}));
    EXPECT_EQ(source.clip(), music);

    seconds(0.2); // the clicks have ended; the music clip (1 s) still plays
    EXPECT_EQ(playing(), std::vector<std::string>{"Music"});
    seconds(1.0);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotEndsByTheRealClockEvenWhenTheGameIsPaused) {
    engine->clock().setTimeScale(0);
    source.playOneShot(click);
    EXPECT_TRUE(source.isPlaying());
    seconds(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayStartsOverAndStopSilencesOverlaysToo) {
    source.setClip(music);
    source.play();
    seconds(0.5);
    source.play();
    auto voices = engine->service<AudioMixer>().voices();
    // Playing again replaces the running voice and does not add a second; its start time is now,
    // not half a second ago.
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_DOUBLE_EQ(voices[0].startedAt, engine->clock().unscaledTime());

    source.playOneShot(click);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(playing().empty());
    EXPECT_EQ(source.clip(), music);
}

TEST_F(AudioSourceTest, DestroyingTheObjectSilencesItsSources) {
    source.setClip(music);
    source.setLoop(true);
    source.play();
    source.object().destroy();
    // The voices are checked one frame after the object is destroyed.
    frames(1);
    EXPECT_TRUE(playing().empty());
}

TEST(ClipSynth, ClipsHaveTheLengthOfTheirNotes) {
    // The middle note has frequency 0 but still counts towards the length: 0.25 + 0.25 + 0.5 gives
    // 1 second.
    const auto clip = synth::melody("Tune", {{440.0, 0.25}, {0.0, 0.25}, {660.0, 0.5}}, synth::Wave::Triangle, 0.1);
    EXPECT_NEAR(clip->length(), 1.0, 1e-3);
    const auto groan = synth::glide("Groan", 110.0, 80.0, 1.2, 0.4);
    EXPECT_NEAR(groan->length(), 1.2, 1e-3);
    for (float s : groan->samples()) ASSERT_LE(std::fabs(s), 1.0f);
}

} // namespace
} // namespace sr
