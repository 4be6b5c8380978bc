#pragma once
#include <string>

namespace sr {

class Engine;
class SceneObject;

// "Panel/Button": the first object of that name (shown or not), then its
// descendant by name, so buttons of one name on different panels can be told
// apart. Null when any part is missing.
SceneObject* findObjectAt(const Engine& engine, const std::string& path);

} // namespace sr
