/*
 * Creates one object at the given base with a box shape, a solid collider and the RingLift
 * component, which goes back to the caller with its defaults.
 */
#include "scenes/props/lift.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
// Shape and collider both take this size; change it here so they keep matching.
constexpr glm::vec3 kCabin{3.0f, 2.5f, 3.0f};
}

RingLift& addLift(Scene& scene, const std::string& name, const glm::vec3& base, SceneObject* parent) {
    auto& platform = scene.create(name, parent);
    platform.setPosition(base);
    addShape(platform, Primitive::Box, kCabin, {0.45f, 0.45f, 0.5f, 1.0f}).model = "lift";
    platform.add<BoxCollider>().size = kCabin; // rising and falling through lines of fire
    return platform.add<RingLift>();
}

} // namespace sr
