#pragma once
// The info panel's open and close steps.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image_widget.h"

namespace sr {

class InfoPannelHandler : public Behaviour {
    SR_CLASS(InfoPannelHandler)
public:
    Ref<SceneObject> fb, twitter, youtube, back;
    Ref<ImageWidget> Logo;
    Ref<SceneObject> InfoPannel;
    Ref<SceneObject> ChangeNamePannel;
    Ref<SceneObject> SettingPanel;

    void OnInfoPannelOpen();
    void OnInfoPannelClose();

    void inspect(Inspector& in) override;
};

} // namespace sr
