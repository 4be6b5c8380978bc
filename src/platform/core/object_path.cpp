#include "platform/core/object_path.h"

#include <sstream>

#include "platform/core/engine.h"

namespace sr {

SceneObject* findObjectAt(const Engine& engine, const std::string& path) {
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    SceneObject* object = engine.findObject(part, true);
    while (object && std::getline(parts, part, '/')) object = object->findChild(part);
    return object;
}

} // namespace sr
