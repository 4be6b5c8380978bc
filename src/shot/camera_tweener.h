#pragma once
// Glides a camera through authored viewpoints in order. It never lands on a
// viewpoint: within 1 unit it moves on to the next, and after the last one it
// stays where it is.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class CameraTweener : public Behaviour {
    SR_CLASS(CameraTweener)
public:
    static constexpr float kReachDistance = 1.0f;

    Ref<SceneObject> tweenableCamera;
    std::vector<Ref<SceneObject>> positions;
    float smoothing = 0.5f;
    int _currentPosition = 0; // the viewpoint reached last
    bool move = true;         // kept for the scene data, not used

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    bool hasViewpoints_ = false;
};

} // namespace sr
