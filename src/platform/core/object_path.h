#pragma once
#include <string>

namespace sr {

class Engine;
class SceneObject;

// "Panel/Button": the first object of that name (shown or not), then its
// descendant by name, so buttons of one name on different panels can be told
// apart; "Parent/Tab[2]" is the third child named Tab (a name with brackets
// of its own is found first). Null when any part is missing.
SceneObject* findObjectAt(const Engine& engine, const std::string& path);

} // namespace sr
