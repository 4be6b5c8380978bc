/*
 * Builds the two trigger boxes of one edge: the climbing box, left disabled, and the approach box,
 * whose component keeps a reference to the first.
 */
#include "scenes/props/climb_edge.h"

#include "platform/core/scene_object.h"

namespace sr {

namespace {
BoxCollider& addTriggerBox(Scene& scene, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                           SceneObject* parent) {
    auto& volume = scene.create(name, parent);
    volume.setPosition(at);
    auto& box = volume.add<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    return box;
}
} // namespace

EdgeClimbTriggerActivate& addClimbEdge(Scene& scene, const ClimbEdge& edge, SceneObject* parent) {
    auto& climb = addTriggerBox(scene, edge.name + "ClimbTrigger", edge.edgeAt, edge.edgeSize, parent);
    // Only the collider is disabled; its scene object stays active, so enabling the box is enough
    // to bring the trigger into play.
    climb.enabled = false;
    auto& approach = addTriggerBox(scene, edge.name, edge.approachAt, edge.approachSize, parent);
    auto& activate = approach.object().add<EdgeClimbTriggerActivate>();
    activate.triggerToActivate = climb;
    return activate;
}

} // namespace sr
