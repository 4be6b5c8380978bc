#pragma once
// What a character hunts or watches: the first active object with a tag.
// A level without one is a scene mistake, logged with the character's name;
// the missing target then counts as infinitely far, so the character acts as
// if nothing were near.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

Ref<SceneObject> findCharacterTarget(const Behaviour& self, const std::string& tag);

// Straight-line distance from self to target; infinity without a target.
float distanceToTarget(const Ref<SceneObject>& target, const SceneObject& self);

} // namespace sr
