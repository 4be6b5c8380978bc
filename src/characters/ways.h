#pragma once
// Glides its object from waypoint to waypoint of a plain list, blending
// position and rotation toward the current one and moving on when close.
#include <vector>

#include "platform/core/behaviour.h"

namespace sr {

class Ways : public Behaviour {
    SR_CLASS(Ways)
public:
    std::vector<Ref<SceneObject>> wayPoints;
    float speed = 0; // blend rate per second

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    int current = 0;
    float rotSpeed = 0;
    float wpRadius = 1;
};

} // namespace sr
