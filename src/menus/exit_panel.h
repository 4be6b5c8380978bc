#pragma once
// The exit dialog on the back key: the key opens it, and closes it again;
// No closes it, Yes quits. Closing shows the logo but not the panels the
// opening hid.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class ExitPanel : public Behaviour {
    SR_CLASS(ExitPanel)
public:
    bool isExit = false;
    Ref<SceneObject> exitDialog;
    Ref<SceneObject> logo;
    Ref<SceneObject> infoPanel;
    Ref<SceneObject> settingPanel;

    void ExitDialog();
    void Yes();
    void No();

    void onBeforeFirstFrame() override { isExit = false; }
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    void close();
};

} // namespace sr
