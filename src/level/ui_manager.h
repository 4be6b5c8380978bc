#pragma once
// The play scene's controller: sets the chosen level up, owns the panels,
// pauses and resumes the world, runs the level-complete step and offers the
// operations the panels' buttons call.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/operations.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "state/game_data.h"
#include "state/level_outcome.h"

namespace sr {

class UIManager : public Behaviour {
    SR_CLASS(UIManager)
public:
    Ref<SceneObject> nextButton;
    Ref<SceneObject> fireRef; // hidden during the intro and while a zombie attacks
    Ref<SceneObject> ObjectivePannel; // first child's second child carries the objective text
    Ref<SceneObject> LevelCompletePannel;
    Ref<SceneObject> LevelFailedPannel;
    Ref<SceneObject> PausePannel;
    Ref<SceneObject> AchivementPannel;
    Ref<SceneObject> InventoryPannel;
    Ref<SceneObject> WatchVideoPannel;
    Ref<GameData> Gdata;
    Ref<SceneObject> TimerObject;
    EventList OnTimesUp;
    EventList OnWatchVideoSuccessfully;
    static Ref<UIManager> Instance;
    Ref<SceneObject> card;
    Ref<SceneObject> hud;
    Ref<SceneObject> cf;
    Ref<SceneObject> intro1, intro2, intro3, intro4, intro5, intro6, intro7, intro8, intro9, intro10;
    Ref<SceneObject> fpsMain;   // the player's root: placed at the spawn point
    Ref<SceneObject> fpsPlayer; // the visible player, replaced by ShowVictory
    TemplateRef victoryReplacement;
    Ref<SceneObject> fpsweapon;
    Ref<SceneObject> visiblBody;
    std::vector<Ref<SceneObject>> spawnPoints; // index = level number - 1
    std::vector<Ref<SceneObject>> levels;      // index = level number - 1
    // A view of the level's outcome record, where the rules count the zombies.
    int& noOfZombies = LevelOutcome::of(Engine::current()).liveZombies;
    int i = 0;
    bool pause = false; // the back key's toggle only

    void OnGamePausePannelShow();
    void PauseButton();
    void OnGameResume();
    void OnObjectivePannelShow();
    void ObjectPannelOKBtnClick();
    void Skip();
    void OnLevelCompletePannelShow();
    void OnLevelFailedPannelShow();
    void OnNextLevel();
    void OnRestartLevel();
    void RestartLevel();
    void OnMainMenuButtonClick(const std::string& sceneName);
    void ShowVictory();
    void AddScore();
    void PauseMenu();

    void onCreated() override;
    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence LevelCompleteSequence();
    // The weekly challenge's score, at its level's result.
    void finishChallenge(bool won);
    std::vector<Ref<SceneObject>*> intros();
};

} // namespace sr
