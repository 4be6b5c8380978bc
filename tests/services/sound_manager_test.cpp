/*
 * Drives the SoundManager singleton inside a headless engine and judges it by the voices the
 * AudioMixer is really playing, by its two channels and by the log. A manager already in the scene
 * is used, and otherwise the first request creates one, so stored settings and scene objects must
 * be in place before sound() is first called. newRun() replaces the whole engine, which lets a
 * test check what carries over through the prefs file and what starts afresh.
 */
#include "engine_fixture.h"
#include "platform/audio/clip_synth.h"
#include "services/sound_manager.h"
#include "state/pref_keys.h"

namespace sr {
namespace {

// The music clips last two seconds and the click 0.05 s. Tests use that gap to let an effect run
// out while music is still sounding.
class SoundManagerTest : public test::EngineTest {
protected:
    AudioClipRef menuMusic = synth::melody("MenuMusic", {{440.0, 2.0}}, synth::Wave::Sine, 1.0);
    AudioClipRef levelMusic = synth::melody("LevelMusic", {{330.0, 2.0}}, synth::Wave::Sine, 1.0);
    AudioClipRef click = synth::melody("Click", {{1800.0, 0.05}}, synth::Wave::Square, 0.01);

    void SetUp() override { startIn("First"); }
    // Ends this run and starts the next one, in an empty scene of that name.
    void newRun(const std::string& scene = "First", const std::string& prefsPath = {}) {
        // The old engine is destroyed before the next one is built, so the two never share a prefs
        // path at the same time. References to the old manager or its channels dangle from here
        // on.
        engine.reset();
        engine = makeEngine(prefsPath);
        startIn(scene);
    }
    // "Second" is registered in every run, so a test can change scenes without setting one up.
    void startIn(const std::string& scene) {
        engine->scenes().add(scene, [](Scene&) {});
        engine->scenes().add("Second", [](Scene&) {});
        loadNow(scene);
    }
    // Turns a null instance into a test failure with a message. The test of a destroyed manager
    // calls Instance() directly because null is the result it expects.
    SoundManager& sound() {
        auto* s = SoundManager::Instance();
        if (!s) throw std::runtime_error("no sound manager");
        return *s;
    }
    // Lists what is audible now. A channel may hold a clip and still be missing here, which is how
    // the tests tell a silent channel from an empty one.
    std::vector<std::string> playing() {
        std::vector<std::string> names;
        for (const auto& v : engine->service<AudioMixer>().voices()) names.push_back(v.clip->name());
        return names;
    }
};

TEST_F(SoundManagerTest, FirstRequestMakesASurvivingManagerWithTwoChannels) {
    auto& s = sound();
    EXPECT_EQ(s.object().name(), "(singleton) SoundManager");
    EXPECT_TRUE(capture->hasLine("[Singleton] An instance of SoundManager is needed in the scene, so "
                                 "'(singleton) SoundManager' was created and survives scene loads."));
    EXPECT_EQ(s.effectsChannel().name, "(AudioSource)FG");
    EXPECT_EQ(s.musicChannel().name, "(AudioSource)BG");
    EXPECT_FLOAT_EQ(s.musicChannel().volume(), 0.7f);
    EXPECT_FLOAT_EQ(s.effectsChannel().volume(), 1.0f);
    EXPECT_TRUE(s.EnableSounds());
    EXPECT_EQ(s.object().getAll<AudioSource>().size(), 2u);

    s.PlayBackgroundMusic(menuMusic);
    loadNow("Second");
    // Comparing addresses shows that the same object survived the load, not merely that some
    // manager exists.
    EXPECT_EQ(SoundManager::Instance(), &s);
    EXPECT_EQ(playing(), std::vector<std::string>{"MenuMusic"}); // music goes on across the load
}

TEST_F(SoundManagerTest, StoredMasterSwitchIsParsedLeniently) {
    struct Case {
        std::optional<std::string> stored;
        bool on;
    };
    // Case and surrounding spaces do not matter, so " True " reads as on and "false" as off. An
    // absent value and the unreadable "no" both fall back to on, and the latter is logged.
    for (const auto& c : {Case{std::nullopt, true}, Case{"False", false}, Case{"false", false},
                          Case{" True ", true}, Case{"no", true}}) {
        // Each case needs a new run, since a manager created for the previous case would already
        // exist when the value is stored.
        newRun();
        if (c.stored) engine->prefs().setString(prefkeys::SoundsSettings, *c.stored);
        EXPECT_EQ(sound().EnableSounds(), c.on) << c.stored.value_or("(absent)");
    }
    EXPECT_TRUE(capture->hasLineContaining("\"no\" stored under \"sounds_settings_key\""));
}

TEST_F(SoundManagerTest, MasterSwitchStoredOffSilencesBothChannelsWhileTheSwitchesReadOn) {
    engine->prefs().setString(prefkeys::SoundsSettings, "False");
    auto& s = sound();
    s.PlayBackgroundMusic(menuMusic);
    s.PlayEffect(click);
    s.PlayVocal(click);
    EXPECT_TRUE(s.MusicEnabled());
    EXPECT_TRUE(s.EffectsEnabled());
    EXPECT_TRUE(s.musicChannel().enabled());
    EXPECT_TRUE(playing().empty());
    // The request is dropped entirely: the channel does not even remember the clip, unlike when
    // only the music switch is off.
    EXPECT_EQ(s.musicChannel().clip(), nullptr);
}

TEST_F(SoundManagerTest, MusicAndEffectsSwitchesAreSeparate) {
    auto& s = sound();
    s.PlayBackgroundMusic(menuMusic);
    s.MusicEnabled(false);
    s.PlayEffect(click);
    EXPECT_EQ(playing(), std::vector<std::string>{"Click"});
    EXPECT_TRUE(s.IsEffectsPlaying());

    // Music comes back without a new PlayBackgroundMusic call, because the channel kept its clip
    // while it was silent.
    s.MusicEnabled(true);
    s.EffectsEnabled(false);
    // Six frames are 0.1 s, twice the length of the click. After that, a Click among the voices
    // could only come from the request made below.
    frames(6); // the click is over
    s.PlayEffect(click);
    EXPECT_EQ(playing(), std::vector<std::string>{"MenuMusic"});
    EXPECT_FALSE(s.IsEffectsPlaying());
}

TEST_F(SoundManagerTest, MusicSwitchedBackOnPlaysTheClipOfTheScreenReachedMeanwhile) {
    auto& s = sound();
    s.PlayBackgroundMusic(menuMusic);
    s.MusicEnabled(false);
    loadNow("Second");
    s.PlayBackgroundMusic(levelMusic); // the new screen starts its music on the silent channel
    EXPECT_TRUE(playing().empty());
    // A silent channel still takes on the new clip and its looping, so switching music on later
    // has the right clip to start.
    EXPECT_EQ(s.musicChannel().clip(), levelMusic);
    EXPECT_TRUE(s.musicChannel().loop());
    s.MusicEnabled(true);
    EXPECT_EQ(playing(), std::vector<std::string>{"LevelMusic"});
}

TEST_F(SoundManagerTest, BackgroundMusicRestartsEvenWhenTheSameClipPlays) {
    auto& s = sound();
    s.PlayBackgroundMusic(menuMusic);
    // Moves the clock on, so a restarted voice can be told from the first one by its start time.
    frames(30);
    s.PlayBackgroundMusic(menuMusic);
    const auto voices = engine->service<AudioMixer>().voices();
    ASSERT_EQ(voices.size(), 1u);
    // A start time equal to the present one means the clip began again, and the single voice above
    // means the old one was stopped and not layered.
    EXPECT_DOUBLE_EQ(voices[0].startedAt, engine->clock().unscaledTime());
    s.PlayBackgroundMusic(nullptr); // ignored
    EXPECT_EQ(s.musicChannel().clip(), menuMusic);
}

TEST_F(SoundManagerTest, PlayNeedsADefaultClip) {
    auto& s = sound();
    s.Play();
    EXPECT_TRUE(capture->hasLine("Default Audio Clip is required for SoundManager"));
    EXPECT_TRUE(playing().empty());
    s.DefaultBGClip(menuMusic);
    s.Play();
    EXPECT_EQ(playing(), std::vector<std::string>{"MenuMusic"});
}

TEST_F(SoundManagerTest, EffectsChannelOperations) {
    auto& s = sound();
    // Thirty frames last 0.5 s, ten times the click's length, so only a looping click can still be
    // playing.
    s.PlayEffect(click, true); // no switch test, loops
    frames(30);
    EXPECT_TRUE(s.IsEffectsPlaying());
    s.PlayEffect(click);
    // Stopping works on the whole channel, so even a null clip ends the sound.
    s.StopEffect(nullptr);
    EXPECT_FALSE(s.IsEffectsPlaying());

    s.PlayVocal(click);
    // Vocals share the effects channel, so IsEffectsPlaying() and StopEffect() apply to them as
    // well.
    EXPECT_EQ(s.effectsChannel().clip(), click);
    EXPECT_TRUE(s.IsEffectsPlaying());
    s.StopEffect(menuMusic); // whatever clip is named
    EXPECT_FALSE(s.IsEffectsPlaying());
}

TEST_F(SoundManagerTest, VolumesKeepTheirLowerBoundAndChannelsTheirRange) {
    auto& s = sound();
    struct Case {
        float given, stored, channel;
    };
    // The manager limits a volume only from below, while the channel also limits it from above. So
    // 1.7 stays 1.7 in the manager's field but reaches the channel as 1.0, and -0.5 becomes 0 in
    // both.
    for (const auto& c : {Case{-0.5f, 0.0f, 0.0f}, Case{1.7f, 1.7f, 1.0f}, Case{0.4f, 0.4f, 0.4f}}) {
        s.EffectsVolume(c.given);
        s.MusicVolume(c.given);
        // The stored volumes are read through the inspected fields and compared as formatted text,
        // because the channel shows only the limited value.
        Inspector in;
        s.inspect(in);
        EXPECT_EQ(formatField(in.findField("_effectsVolume")->slot), formatNumber(c.stored));
        EXPECT_EQ(formatField(in.findField("_musicVolume")->slot), formatNumber(c.stored));
        EXPECT_FLOAT_EQ(s.effectsChannel().volume(), c.channel);
        EXPECT_FLOAT_EQ(s.musicChannel().volume(), c.channel);
    }
}

TEST_F(SoundManagerTest, PausedMasterSwitchPersistsIntoTheNextRun) {
    const std::string path = scratchPath("sound_prefs.json").string();
    // A file left behind by an earlier run would otherwise decide the starting state.
    std::remove(path.c_str());
    newRun("First", path);
    // Pause() turns the master switch off and disables the channel. PersistSetting() then puts
    // that state into the prefs as "False", which the next run reads from the same path.
    sound().Pause();
    EXPECT_FALSE(sound().musicChannel().enabled());
    sound().PersistSetting();
    EXPECT_EQ(engine->prefs().getString(prefkeys::SoundsSettings), "False");

    newRun("First", path);
    EXPECT_FALSE(sound().EnableSounds());
    sound().Resume();
    EXPECT_TRUE(sound().EnableSounds());
    std::remove(path.c_str());
}

TEST_F(SoundManagerTest, ManagerPlacedInASceneIsUsedAndTwoAreAnError) {
    engine->scenes().add("OneManager", [](Scene& scene) { scene.create("Sounds").add<SoundManager>(); });
    // The scene is loaded before the first sound() call, so the lookup finds this manager and
    // creates none.
    loadNow("OneManager");
    EXPECT_EQ(sound().object().name(), "Sounds");
    EXPECT_TRUE(capture->hasLine("[Singleton] Using instance already created: Sounds"));

    // The first half has already settled on an instance, so the case with two managers needs a new
    // run.
    newRun();
    engine->scenes().add("TwoManagers", [](Scene& scene) {
        scene.create("SoundsA").add<SoundManager>();
        scene.create("SoundsB").add<SoundManager>();
    });
    loadNow("TwoManagers");
    // The error is only logged: the manager created first is still handed out and stays usable.
    EXPECT_EQ(sound().object().name(), "SoundsA");
    EXPECT_TRUE(capture->hasLine("[Singleton] Something went really wrong  - there should never be more than 1 "
                                 "singleton! Reopening the scene might fix it."));
}

TEST_F(SoundManagerTest, NoManagerOnceOneHasBeenDestroyed) {
    sound().object().destroy();
    // The destruction is given a frame to complete before the instance is requested again.
    frames(1);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    // Asked twice on purpose: each request must return null and log its own message, hence the
    // count of two.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    EXPECT_EQ(capture->count("[Singleton] Instance 'SoundManager' already destroyed on application quit. Won't "
                             "create again - returning null."),
              2u);

    newRun(); // a new run starts afresh
    EXPECT_NE(SoundManager::Instance(), nullptr);
}

} // namespace
} // namespace sr
