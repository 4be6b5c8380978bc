#pragma once
// Shows the scenery of the current mode when the play scene starts.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class EnviromentEnabler : public Behaviour {
    SR_CLASS(EnviromentEnabler)
public:
    Ref<SceneObject> CampaignEnv;
    Ref<SceneObject> SniperEnv;

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
