/*
 * Walks a slash-separated path down the scene tree: the engine finds the first part, then each
 * later part is sought at any depth with findChild and, failing that, as a numbered direct child.
 */
#include "platform/core/object_path.h"

#include <charconv>
#include <sstream>

#include "platform/core/engine.h"

namespace sr {

namespace {

// "Tab[2]": the third child of that name, for rows spawned from one template.
SceneObject* nthChildNamed(const SceneObject& parent, const std::string& part) {
    const auto open = part.rfind('[');
    if (open == std::string::npos || open == 0 || part.back() != ']') return nullptr;
    std::size_t index = 0;
    const char* first = part.data() + open + 1;
    const char* last = part.data() + part.size() - 1;
    // The number must fill the brackets: "Tab[2]" gives index 2, while "Tab[]", "Tab[2x]" and
    // "Tab[-1]" give null.
    if (auto [end, ec] = std::from_chars(first, last, index); ec != std::errc() || end != last || first == last)
        return nullptr;
    const std::string name = part.substr(0, open);
    // The index counts down on live children of that name alone, so with index 2 two matches are
    // passed over and the third is returned.
    for (SceneObject* child : parent.children())
        if (!child->isDestroyed() && child->name() == name && index-- == 0) return child;
    return nullptr;
}

} // namespace

SceneObject* findObjectAt(const Engine& engine, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    SceneObject* object = engine.findObject(part, true);
    while (object && std::getline(parts, part, '/')) {
        SceneObject* next = object->findChild(part);
        object = next ? next : nthChildNamed(*object, part);
    }
    return object;
}

} // namespace sr
