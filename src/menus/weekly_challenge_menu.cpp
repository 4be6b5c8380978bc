/*
 * Starts this week's challenge from the main menu: the challenge is started first, then the game
 * manager gets its mode and level, and last comes the change to the play scene.
 */
#include "menus/weekly_challenge_menu.h"

#include "platform/core/engine.h"
#include "services/sound_calls.h"
#include "state/game_manager.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"

namespace sr {

void WeeklyChallengeMenu::PlayWeeklyChallenge() {
    playClick();
    auto& challenge = WeeklyChallenge::of(engine());
    challenge.start(challenge.thisWeek());
    engine().log().info("Weekly challenge " + challenge.week);
    auto& game = GameManager::Instance.get();
    // Mode 1 makes startingWeaponPosition return 1, whatever weapon the player has stored.
    game.currentMode = 1;
    game.SelectedLevel = kChallengeLevel;
    game.ChangeScene(scenes::PlayScene);
}

void WeeklyChallengeMenu::inspect(Inspector& in) {
    in.operation("PlayWeeklyChallenge", [this] { PlayWeeklyChallenge(); });
}

} // namespace sr
