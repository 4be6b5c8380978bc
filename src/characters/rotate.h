#pragma once
// Spins its object about the vertical axis at 100 degrees per second, from the
// angles it started with; turns applied by others are overwritten every frame.
#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace sr {

class Rotate : public Behaviour {
    SR_CLASS(Rotate)
public:
    void onBeforeFirstFrame() override;
    void onFrame() override;

private:
    glm::vec3 angle{0.0f}; // Euler angles in degrees
};

} // namespace sr
