#pragma once
// What the settings and info panels' handlers share: the panels both close
// and the logo that comes back when they do.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image_widget.h"

namespace sr {

class MenuPanelHandler : public Behaviour {
public:
    Ref<ImageWidget> Logo;
    Ref<SceneObject> InfoPannel;
    Ref<SceneObject> ChangeNamePannel;
    Ref<SceneObject> SettingPanel;

protected:
    // Shows the logo and hides the settings and info panels.
    void closePanels();
    void inspectPanels(Inspector& in);
};

} // namespace sr
