#include "scenes/props/lift.h"

#include "platform/core/scene_object.h"
#include "platform/present/components.h"

namespace sr {

RingLift& addLift(Scene& scene, const std::string& name, const glm::vec3& base) {
    auto& platform = scene.create(name);
    platform.setPosition(base);
    auto& deck = platform.add<Mesh>();
    deck.shape = Primitive::Box;
    deck.size = {3.0f, 0.3f, 3.0f};
    deck.colour = {0.45f, 0.45f, 0.5f, 1.0f};
    return platform.add<RingLift>();
}

} // namespace sr
