/*
 * Keeps the authored scenes in a vector where an entry's position is its build index, so finding
 * by index is a bounds check and finding by name a scan.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace sr {

SceneObject& Scene::create(const std::string& name, SceneObject* parent) {
    return engine_.createObject(name, parent, this);
}

int SceneRegistry::add(const std::string& name, SceneBuilder build) {
    const int index = static_cast<int>(entries_.size());
    entries_.push_back({name, index, std::move(build)});
    return index;
}

// A name registered twice gives its first entry. The pointer leads into the vector, so it must not
// be kept across a later add.
const SceneEntry* SceneRegistry::find(const std::string& name) const {
    for (const auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const SceneEntry* SceneRegistry::find(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<std::size_t>(buildIndex)];
}

} // namespace sr
