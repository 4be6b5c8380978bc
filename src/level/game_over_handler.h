#pragma once
// The level-failed panel's buttons: pop in main menu, then restart.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class GameOverHandler : public Behaviour {
    SR_CLASS(GameOverHandler)
public:
    Ref<SceneObject> Restart;
    Ref<SceneObject> MainMenu;

    void OnGOverPannelOpen();
    void OnGOverPannelClose();

    void inspect(Inspector& in) override;
};

} // namespace sr
