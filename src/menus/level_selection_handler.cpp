/*
 * Turns the progress record into open level buttons, then lets level and back presses compete for
 * a single load guarded by loading_. A level press stores its choice in GameManager before the
 * load begins, and the load runs as a sequence that looks at it once per frame.
 */
#include "menus/level_selection_handler.h"

#include <algorithm>

#include "menus/menu_parts.h"
#include "platform/core/engine.h"
#include "services/audio_clips_source.h"
#include "services/sound_calls.h"
#include "state/game_manager.h"
#include "state/scene_names.h"

namespace sr {

void LevelSelectionHandler::onBeforeFirstFrame() {
    playMusic(&AudioClipsSource::LevelSelectionClip);
    // A record beyond kLevelCount is cut to it; a lower one passes unchanged.
    LvlUnlocked = std::min(GameManager::Instance->GData->LevelCompleted, kLevelCount);
    UnlockLevels();
}

void LevelSelectionHandler::UnlockLevels() { openUnlocked(*this, LockObjs, LevelObjs, LvlUnlocked); }

// Tests and claims the load in one step. The flag is not cleared afterwards, so later calls on
// this object return false.
bool LevelSelectionHandler::startLoad() {
    if (loading_) return false;
    loading_ = true;
    loadingPanel->setActive(true);
    return true;
}

void LevelSelectionHandler::LevelButtonPressed(int val) {
    // Checked before the store, because the check in startLoad would come too late: a press during
    // a load would already have changed SelectedLevel.
    if (loading_) return;
    GameManager::Instance->SelectedLevel = val;
    NextButtonClick();
}

// Pressed directly, it keeps the SelectedLevel already set.
void LevelSelectionHandler::NextButtonClick() {
    if (startLoad()) startSequence(LoadAsychronously(scenes::PlayScene));
}

// The name is taken by value so that the coroutine keeps its own copy across the waits.
Sequence LevelSelectionHandler::LoadAsychronously(std::string sceneIndex) {
    const auto load = engine().loadSceneAsync(sceneIndex);
    while (!load->isDone) co_await nextFrame();
}

void LevelSelectionHandler::BackButtonClick() {
    if (startLoad()) GameManager::Instance->ChangeScene(scenes::MainMenu);
}

void LevelSelectionHandler::inspect(Inspector& in) {
    in.field("LvlUnlocked", LvlUnlocked);
    in.field("loadingPanel", loadingPanel);
    in.operation("LevelButtonPressed", std::function<void(int)>([this](int val) { LevelButtonPressed(val); }));
    in.operation("NextButtonClick", [this] { NextButtonClick(); });
    in.operation("BackButtonClick", [this] { BackButtonClick(); });
    in.operation("UnlockLevels", [this] { UnlockLevels(); });
}

} // namespace sr
