#pragma once
// Diagnostic: casts a ray along the object's forward axis every frame and
// logs "Hit" when it strikes something. Changes nothing in the game.
#include <optional>

#include "platform/core/behaviour.h"
#include "platform/physics/raycast.h"

namespace sr {

class RayTesting : public Behaviour {
    SR_CLASS(RayTesting)
public:
    std::optional<RaycastHit> hit; // the last hit

    void onFrame() override;
};

} // namespace sr
