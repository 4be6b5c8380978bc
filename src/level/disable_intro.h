#pragma once
// Shows the in-play display and hands the controls to the player when the
// play scene starts.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class DisableIntro : public Behaviour {
    SR_CLASS(DisableIntro)
public:
    Ref<SceneObject> intro;
    Ref<SceneObject> hud;
    Ref<SceneObject> cf;
    Ref<SceneObject> fpsMain; // carries the player's input component

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
