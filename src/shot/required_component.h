#pragma once
// A component the shot rules rely on; its absence is a configuration error
// that names the object, raised as a missing reference.
#include <string>

#include "platform/core/missing_reference.h"
#include "platform/core/scene_object.h"

namespace sr {

template <class T>
T& requiredComponent(const SceneObject& object) {
    if (auto* found = object.get<T>()) return *found;
    throw MissingReference(std::string(T::kClassName) + " on " + object.name());
}

} // namespace sr
