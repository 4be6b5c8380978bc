#pragma once
// The bullet camera: flies ahead along its forward axis in scaled time, so it
// crawls while the slow-motion bullet holds the world at a tenth.
#include "platform/core/behaviour.h"

namespace sr {

class MovingBulletCam : public Behaviour {
    SR_CLASS(MovingBulletCam)
public:
    float speed = 0.0f; // units per second of scaled time

    void onFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
