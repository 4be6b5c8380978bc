#pragma once
// A stand-alone back-key toggle for a pause menu. Note the order: with pause
// false (its start) the first press hides the menu and runs the world.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class BackPressPause : public Behaviour {
    SR_CLASS(BackPressPause)
public:
    bool pause = false;
    Ref<SceneObject> pauseMenu;

    void onBeforeFirstFrame() override { pause = false; }
    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
