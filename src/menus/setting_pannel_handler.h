#pragma once
// The settings panel's close button: back to the logo, both panels hidden.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image_widget.h"

namespace sr {

class SettingPannelHandler : public Behaviour {
    SR_CLASS(SettingPannelHandler)
public:
    Ref<SceneObject> music, sound, info, back;
    Ref<ImageWidget> Logo;
    Ref<SceneObject> InfoPannel;
    Ref<SceneObject> ChangeNamePannel;
    Ref<SceneObject> SettingPanel;

    void OnSettingPannelOpen() {}
    void OnSettingPannelClose();

    void inspect(Inspector& in) override;
};

// Both panels' close steps: show the logo, hide the settings and info panels.
void closeMenuPanels(const ImageWidget& logo, SceneObject& settingPanel, SceneObject& infoPannel);

} // namespace sr
