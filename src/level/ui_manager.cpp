/*
 * Runs the play scene from briefing to result. onCreated registers the shared instance and
 * subscribes to the level outcome, so a win, a loss or the loss of the fire control arrives here
 * as an event. onBeforeFirstFrame sets up the chosen level in mode 1. The pause and briefing
 * panels stop the world by setting the time scale to 0, which also holds the sequences waiting in
 * game time. The ways out of the scene ask for the next one and call leavePlayScene.
 */
#include "level/ui_manager.h"

#include <algorithm>

#include "level/finish_pannel_handler.h"
#include "level/game_over_handler.h"
#include "level/game_play_handler.h"
#include "level/objective_handler.h"
#include "level/pause_pannel_handler.h"
#include "level/play_services.h"
#include "level/show_hud.h"
#include "level/timer.h"
#include "platform/core/engine.h"
#include "platform/fpkit/player_input.h"
#include "platform/ui/text_widget.h"
#include "services/backend/backend_seam.h"
#include "state/chosen_level.h"
#include "state/game_manager.h"
#include "state/progress.h"
#include "state/scene_names.h"
#include "state/weekly_challenge.h"

namespace sr {

Ref<UIManager> UIManager::Instance;

namespace {
constexpr double kHideWeaponDelay = 2.5;
constexpr double kShowPanelDelay = 2.0;
} // namespace

void UIManager::onCreated() {
    // A second copy returns before it subscribes, so each outcome event is handled by one
    // controller.
    if (Instance) return;
    Instance = *this;
    auto& outcome = LevelOutcome::of(engine());
    outcome.startLevel();
    outcome.completed.subscribe(*this, [this] { OnLevelCompletePannelShow(); });
    outcome.failed.subscribe(*this, [this] { OnLevelFailedPannelShow(); });
    outcome.fireHidden.subscribe(*this, [this] { fireRef->setActive(false); });
}

void UIManager::onBeforeFirstFrame() {
    playLevelMusic();
    if (GameManager::Instance->currentMode == 1) {
        i = chosenLevel();
        auto* spawn = chosenEntry(spawnPoints);
        auto* content = chosenEntry(levels);
        // Both entries are needed: if either is missing, the player stays where the scene put it,
        // no level content is turned on and the scene carries on after the error.
        if (!spawn || !content) {
            engine().log().error("UIManager on \"" + object().name() + "\": no spawn point or level content for level " +
                                 std::to_string(i));
        } else {
            fpsMain->setPosition((*spawn)->position());
            fpsMain->setRotation((*spawn)->rotation());
            (*content)->setActive(true);
        }
    }
    // Taken after the chosen level's content is turned on; none of the methods below counts again.
    noOfZombies = static_cast<int>(engine().findAllWithTag("ZombieEnemy").size());
    engine().log().info("Zombies In The Game: " + std::to_string(noOfZombies));
}

void UIManager::onFrame() {
    if (engine().input().keyDown(Key::Escape)) PauseMenu();
}

// The pause flag picks the direction: false opens the panel, true resumes and runs the panel's
// close hook.
void UIManager::PauseMenu() {
    if (!pause) {
        pause = true;
        OnGamePausePannelShow();
    } else {
        OnGameResume();
        PausePannel->require<PausePannelHandler>().OnPausePannelClose();
        pause = false;
    }
}

void UIManager::OnGamePausePannelShow() {
    PausePannel->setActive(true);
    engine().clock().setTimeScale(0.0);
    PausePannel->require<PausePannelHandler>().OnPausePannelOpen();
    showPanelAds();
}

void UIManager::PauseButton() {
    playClick();
    OnGamePausePannelShow();
}

// Undoes OnGamePausePannelShow step by step: the clock runs, the panel goes and so does the
// banner.
void UIManager::OnGameResume() {
    playClick();
    engine().clock().setTimeScale(1.0);
    PausePannel->setActive(false);
    destroyBanner();
}

void UIManager::OnObjectivePannelShow() {
    ObjectivePannel->setActive(true);
    auto& objective = ObjectiveHandler::Instance.get();
    // The path is fixed: the panel's first child, then that child's second child, which must carry
    // a TextWidget. Rearranging the panel's objects breaks this lookup and ends in the exception
    // below.
    auto* window = ObjectivePannel->child(0);
    auto* line = window ? window->child(1) : nullptr;
    auto* text = line ? line->get<TextWidget>() : nullptr;
    if (!text) throw MissingReference("objective text under \"" + ObjectivePannel->name() + "\"");
    text->text = objective.currentObjective();
    // Fills the handler's own text widget, shows the OK button and stops the world until
    // ObjectPannelOKBtnClick.
    objective.WriteText(text->text);
}

// Ends the stop that WriteText began and gives the player control, so the world and the input come
// back together.
void UIManager::ObjectPannelOKBtnClick() {
    engine().clock().setTimeScale(1.0);
    fpsMain->require<PlayerInput>().setEnabled(true);
    playClick();
    ObjectivePannel->setActive(false);
    GamePlayHandler::SharedInstance->LevelStart();
}

// Returns pointers to the members themselves, so Skip and inspect work on the real slots. The
// order matters to inspect, which numbers them from it.
std::vector<Ref<SceneObject>*> UIManager::intros() {
    return {&intro1, &intro2, &intro3, &intro4, &intro5, &intro6, &intro7, &intro8, &intro9, &intro10};
}

// Jumps from the intro to the briefing. The briefing comes last because it stops the world.
void UIManager::Skip() {
    showHud(*hud, *cf);
    for (auto* intro : intros()) (*intro)->setActive(false);
    OnObjectivePannelShow();
}

// Records the win at once, while the panel itself waits for LevelCompleteSequence. With
// LevelCompleted at 7, winning level 3 keeps 7, the larger of 7 and 4, and winning level 7 raises
// it to 8.
void UIManager::OnLevelCompletePannelShow() {
    if (i >= kLevelCount) nextButton->setActive(false); // the last level, or the weekly challenge
    startSequence(LevelCompleteSequence());
    // Replaying an earlier level must not close the levels opened since; the
    // weekly challenge opens none.
    if (!playingChallenge()) Gdata->LevelCompleted = std::max(Gdata->LevelCompleted, chosenLevel() + 1);
    else finishChallenge(true);
    // Comes after LevelCompleted is raised, so the saved progress already includes this win.
    saveProgress(engine().prefs(), *Gdata);
    sendGameDataToBackend();
    LevelCompletePannel->require<FinishPannelHandler>().OnFinishPannelOpen();
}

// Hides the weapon and body after 2.5 seconds and shows the panel 2 seconds later, 4.5 in all. The
// waits are in game time, so a pause in between lengthens them.
Sequence UIManager::LevelCompleteSequence() {
    co_await waitSeconds(kHideWeaponDelay);
    fpsweapon->setActive(false);
    visiblBody->setActive(false);
    co_await waitSeconds(kShowPanelDelay);
    LevelCompletePannel->setActive(true);
    showPanelAds();
}

// Shows its panel straight away, unlike the win, and leaves saved progress alone; only a weekly
// challenge has a result to hand in.
void UIManager::OnLevelFailedPannelShow() {
    if (playingChallenge()) finishChallenge(false);
    LevelFailedPannel->setActive(true);
    LevelFailedPannel->require<GameOverHandler>().OnGOverPannelOpen();
    showPanelAds();
}

void UIManager::finishChallenge(bool won) {
    const auto* countdown = Timer::instance.tryGet();
    // Without a countdown the time left counts as 0; otherwise the fraction is cut off, so 12.7
    // seconds becomes 12.
    WeeklyChallenge::of(engine()).finish(LevelOutcome::of(engine()).pointsEarned, won,
                                         countdown ? static_cast<int>(countdown->timeleft) : 0);
}

void UIManager::OnNextLevel() {
    engine().clock().setTimeScale(1.0);
    playClick();
    auto& game = GameManager::Instance.get();
    // Below kLevelCount - 1 this adds one; from there upward it gives kLevelCount, so the last
    // level leads to itself.
    game.SelectedLevel = std::min(game.SelectedLevel, kLevelCount - 1) + 1; // never overflows
    game.ChangeScene(scenes::PlayScene);
    leavePlayScene(engine());
}

// Unlike OnNextLevel it leaves SelectedLevel alone, so the choice of level stands.
void UIManager::OnRestartLevel() {
    playClick();
    GameManager::Instance->ChangeScene(scenes::PlayScene);
    leavePlayScene(engine());
}

// Goes straight to the loading scene through the engine, with no click sound and no call to the
// game manager.
void UIManager::RestartLevel() {
    engine().loadScene(scenes::Loading);
    leavePlayScene(engine());
}

void UIManager::OnMainMenuButtonClick(const std::string& sceneName) {
    playClick();
    GameManager::Instance->ChangeScene(sceneName);
    leavePlayScene(engine());
}

void UIManager::ShowVictory() {
    if (!victoryReplacement) throw MissingReference("victoryReplacement of \"" + object().name() + "\"");
    // The current figure supplies the position and rotation, so fpsPlayer may be pointed at the
    // new one only after the spawn.
    auto& figure = engine().spawn(*victoryReplacement, fpsPlayer->position(), fpsPlayer->rotation());
    fpsPlayer = figure;
    fpsweapon->setActive(false);
    visiblBody->setActive(false);
}

// Caps before adding, so the sum cannot pass kMaxScore: 0 becomes 10, and a score 3 short of the
// limit ends exactly on it.
void UIManager::AddScore() { Gdata->TotalScores = std::min(Gdata->TotalScores, kMaxScore - 10) + 10; }

void UIManager::inspect(Inspector& in) {
    in.field("nextButton", nextButton);
    in.field("fireRef", fireRef);
    in.field("ObjectivePannel", ObjectivePannel);
    in.field("LevelCompletePannel", LevelCompletePannel);
    in.field("LevelFailedPannel", LevelFailedPannel);
    in.field("PausePannel", PausePannel);
    in.field("AchivementPannel", AchivementPannel);
    in.field("InventoryPannel", InventoryPannel);
    in.field("WatchVideoPannel", WatchVideoPannel);
    // Gdata may be unset, so the view gives "none" in place of a class name.
    in.view("Gdata", [this] { return Gdata ? std::string(Gdata->className()) : std::string("none"); });
    in.field("TimerObject", TimerObject);
    in.view("OnTimesUp", [this] { return OnTimesUp.describe(); });
    in.view("OnWatchVideoSuccessfully", [this] { return OnWatchVideoSuccessfully.describe(); });
    in.field("card", card);
    in.field("hud", hud);
    in.field("cf", cf);
    const auto slots = intros();
    // Slot names count from 1 to match the members, so slots[0] is listed as intro1.
    for (std::size_t n = 0; n < slots.size(); ++n) in.field("intro" + std::to_string(n + 1), *slots[n]);
    in.field("fpsMain", fpsMain);
    in.field("fpsPlayer", fpsPlayer);
    in.view("victoryReplacement", [this] { return victoryReplacement ? victoryReplacement->name : std::string("none"); });
    in.field("fpsweapon", fpsweapon);
    in.field("visiblBody", visiblBody);
    // One entry per element, named by its index from 0, so the lists in the inspector follow the
    // size of the tables.
    for (std::size_t n = 0; n < spawnPoints.size(); ++n) in.field("spawnPoints[" + std::to_string(n) + "]", spawnPoints[n]);
    for (std::size_t n = 0; n < levels.size(); ++n) in.field("levels[" + std::to_string(n) + "]", levels[n]);
    in.field("noOfZombies", noOfZombies);
    in.field("i", i);
    in.field("pause", pause);
    in.operation("OnGamePausePannelShow", [this] { OnGamePausePannelShow(); });
    in.operation("PauseButton", [this] { PauseButton(); });
    in.operation("OnGameResume", [this] { OnGameResume(); });
    in.operation("OnObjectivePannelShow", [this] { OnObjectivePannelShow(); });
    in.operation("ObjectPannelOKBtnClick", [this] { ObjectPannelOKBtnClick(); });
    in.operation("Skip", [this] { Skip(); });
    in.operation("OnLevelCompletePannelShow", [this] { OnLevelCompletePannelShow(); });
    in.operation("OnLevelFailedPannelShow", [this] { OnLevelFailedPannelShow(); });
    in.operation("OnNextLevel", [this] { OnNextLevel(); });
    in.operation("OnRestartLevel", [this] { OnRestartLevel(); });
    in.operation("RestartLevel", [this] { RestartLevel(); });
    in.operation("OnMainMenuButtonClick",
                 std::function<void(const std::string&)>([this](const std::string& s) { OnMainMenuButtonClick(s); }));
    in.operation("ShowVictory", [this] { ShowVictory(); });
    in.operation("AddScore", [this] { AddScore(); });
    in.operation("PauseMenu", [this] { PauseMenu(); });
}

} // namespace sr
