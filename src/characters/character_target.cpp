/*
 * Looks up the object a character watches by its tag and measures how far away it is; a failed
 * lookup is logged and yields an empty reference.
 */
#include "characters/character_target.h"

#include <limits>

#include "platform/core/engine.h"

namespace sr {

Ref<SceneObject> findCharacterTarget(const Behaviour& self, const std::string& tag) {
    auto* found = self.engine().findWithTag(tag);
    if (!found)
        self.engine().log().warning(std::string(self.className()) + " on \"" + self.object().name() +
                                    "\": no active object tagged \"" + tag + "\"");
    return Ref<SceneObject>(found);
}

float distanceToTarget(const Ref<SceneObject>& target, const SceneObject& self) {
    const auto* t = target.tryGet();
    // Infinity is below no threshold, so nearness tests fail without a target.
    return t ? glm::distance(t->position(), self.position()) : std::numeric_limits<float>::infinity();
}

} // namespace sr
