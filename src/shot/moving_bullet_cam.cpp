/*
 * At speed 20, a 0.02 s frame moves the object 0.4 units ahead; nothing here steers it.
 */
#include "shot/moving_bullet_cam.h"

#include "platform/core/engine.h"

namespace sr {

void MovingBulletCam::onFrame() {
    auto& self = object();
    self.translate(self.forward() * (speed * static_cast<float>(engine().clock().deltaTime())));
}

void MovingBulletCam::inspect(Inspector& in) { in.field("speed", speed); }

} // namespace sr
