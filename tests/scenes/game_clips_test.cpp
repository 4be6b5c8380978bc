/*
 * Fills an AudioClipsSource through useGameClips and checks that each listed field, and both
 * zombie sounds in the GameClips service, hold a clip with some length.
 */
#include "engine_fixture.h"
#include "scenes/game_clips.h"
#include "services/audio_clips_source.h"

namespace sr {
namespace {

class GameClipsTest : public test::EngineTest {};

TEST_F(GameClipsTest, GameClipsFillEveryFieldWithARealClip) {
    auto& table = engine->createObject("Clips").add<AudioClipsSource>();
    useGameClips(table);
    // A clip field added to the table must be added here too, or nothing checks it.
    for (const auto& clip : {table.MainMenuClip, table.LevelSelectionClip, table.GamePlayClip,
                             table.WeaponSelectionClip, table.backgroundMusic, table.PlayButtonClick,
                             table.CloseButtonClip, table.GenericButtonClip, table.LevelFailedClip,
                             table.LevelSuccessClip, table.AchievementUnlockedClip, table.JumpScars,
                             table.typewritterEfect, table.grab}) {
        // Stops at an empty field, since the next line reads through the pointer.
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.0) << clip->name();
    }
    EXPECT_LT(table.PlayButtonClick->length(), 0.2);
    const auto& clips = engine->service<GameClips>();
    EXPECT_GT(clips.zombieGroan->length(), 0.0);
    EXPECT_GT(clips.zombieDeathCry->length(), 0.0);
}

} // namespace
} // namespace sr
