#pragma once
// The pause panel's open and close hooks; they have nothing to do yet.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class PausePannelHandler : public Behaviour {
    SR_CLASS(PausePannelHandler)
public:
    Ref<SceneObject> Resume;
    Ref<SceneObject> Restart;
    Ref<SceneObject> MainMenu;

    void OnPausePannelOpen() {}
    void OnPausePannelClose() {}

    void inspect(Inspector& in) override;
};

} // namespace sr
