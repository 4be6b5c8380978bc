// Every authored level, played from load to its result panel with nobody
// shooting, is lost: by a caught civilian or by the countdown. (Winning every
// level through the weapon is the marksman's campaign test.)
#include "level/objective_handler.h"
#include "level/play_fixture.h"
#include "level/timer.h"

namespace sr::test {
namespace {

class LevelOutcome : public PlayTest {
protected:
    // From load, through the intro and briefing, to either result panel.
    bool playToResult(int level) {
        play(level);
        const double loaded = engine->clock().time();
        gameSeconds(5.5); // the intro
        EXPECT_TRUE(click("SkipButton"));
        while (!ObjectiveHandler::Instance->OkButton->activeInHierarchy()) engine->step();
        EXPECT_TRUE(click("OkButton"));
        // The countdown's last tick kills the player; the failed panel follows 2 s later.
        const double deadline = loaded + 5.5 + *Timer::levelTime(level) + 1 + 2 + 0.5;
        while (!shown("LevelCompletePannel") && !shown("LevelFailedPannel")) {
            if (engine->clock().time() > deadline) {
                ADD_FAILURE() << "level " << level << " reached no result";
                return false;
            }
            engine->step();
        }
        return shown("LevelCompletePannel");
    }
};

TEST_F(LevelOutcome, EveryLevelIsLostWhenNobodyShoots) {
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        capture->clear();
        EXPECT_FALSE(playToResult(level));
    }
}

} // namespace
} // namespace sr::test
