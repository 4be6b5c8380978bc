#pragma once
// A template ("prefab"): builds a fresh object tree each time it is spawned.
#include <functional>
#include <memory>
#include <string>

namespace sr {

class SceneObject;

struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};
using TemplateRef = std::shared_ptr<const Template>;

} // namespace sr
