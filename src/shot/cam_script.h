#pragma once
// Turns the camera toward its target at a fixed angular speed.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class camScript : public Behaviour {
    SR_CLASS(camScript)
public:
    Ref<SceneObject> target;
    float speed = 1.0f; // radians per second of scaled time

    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
