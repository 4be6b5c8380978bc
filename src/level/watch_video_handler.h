#pragma once
// The watch-video offer: watching fires the level controller's reward event;
// refusing shrinks the offer away and falls through to the failed panel.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class WatchVideoHandler : public Behaviour {
    SR_CLASS(WatchVideoHandler)
public:
    Ref<SceneObject> WatchVideoBtn;
    Ref<SceneObject> NoThanksBtn;
    Ref<SceneObject> WatchVideoPannel;

    void WatchVideo();
    void NoThanksBtnClicked();

    void inspect(Inspector& in) override;
};

} // namespace sr
