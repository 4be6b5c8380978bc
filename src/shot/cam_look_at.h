#pragma once
// Turns the camera smoothly toward the first active zombie of the level.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class CamLookAt : public Behaviour {
    SR_CLASS(CamLookAt)
public:
    Ref<SceneObject> target; // found before the first frame
    float Damping = 6.0f;    // share of the remaining angle closed per second

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
