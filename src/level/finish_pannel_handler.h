#pragma once
// The level-complete panel's buttons: pop in next, main menu, restart.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class FinishPannelHandler : public Behaviour {
    SR_CLASS(FinishPannelHandler)
public:
    Ref<SceneObject> next;
    Ref<SceneObject> Restart;
    Ref<SceneObject> MainMenu;

    void OnFinishPannelOpen();
    void OnFinishPannelClose();

    void inspect(Inspector& in) override;
};

} // namespace sr
