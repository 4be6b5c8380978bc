/*
 * Stores each frame's strike in hit; a miss leaves the earlier one in place.
 */
#include "shot/ray_testing.h"

#include "platform/core/engine.h"

namespace sr {

void RayTesting::onFrame() {
    auto& self = object();
    if (auto found = raycast(engine(), {self.position(), self.forward()})) {
        hit = *found;
        engine().log().info("Hit");
    }
}

} // namespace sr
