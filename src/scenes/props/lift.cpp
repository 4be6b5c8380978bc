#include "scenes/props/lift.h"

#include "platform/core/scene_object.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

RingLift& addLift(Scene& scene, const std::string& name, const glm::vec3& base, SceneObject* parent) {
    auto& platform = scene.create(name, parent);
    platform.setPosition(base);
    addShape(platform, Primitive::Box, {3.0f, 0.3f, 3.0f}, {0.45f, 0.45f, 0.5f, 1.0f});
    return platform.add<RingLift>();
}

} // namespace sr
