#pragma once
// Level selection: opens the levels the progress record has reached, records
// the chosen level and loads the play scene in the background behind the
// loading panel. Once a load has started, the screen takes no second one: a
// further level or back press would load the play scene twice, or the menu
// over it.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class LevelSelectionHandler : public Behaviour {
    SR_CLASS(LevelSelectionHandler)
public:
    std::vector<Ref<SceneObject>> LockObjs;  // LockObjs[i] covers the button of level i + 2
    std::vector<Ref<SceneObject>> LevelObjs; // LevelObjs[i]: the button of level i + 1
    int LvlUnlocked = 1;
    Ref<SceneObject> loadingPanel;

    void LevelButtonPressed(int val);
    void NextButtonClick();
    Sequence LoadAsychronously(std::string sceneIndex);
    void BackButtonClick();
    void UnlockLevels();

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    // True the first time: the screen's one load may start.
    bool startLoad();
    bool loading_ = false;
};

} // namespace sr
