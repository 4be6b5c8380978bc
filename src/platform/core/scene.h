#pragma once
// Scenes: the registry of authored scenes (name, build index, builder), the
// loaded scene objects belong to, and background load operations.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sr {

class Engine;
class SceneObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex) : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }
    // Creates an object in this scene; its hooks run once the scene is built.
    SceneObject& create(const std::string& name, SceneObject* parent = nullptr);

private:
    Engine& engine_;
    std::string name_;
    int buildIndex_;
};

struct SceneEntry {
    std::string name;
    int buildIndex;
    SceneBuilder build;
};

class SceneRegistry {
public:
    // Build indexes follow the order of registration.
    int add(const std::string& name, SceneBuilder build);
    const SceneEntry* find(const std::string& name) const;
    const SceneEntry* find(int buildIndex) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<SceneEntry> entries_;
};

// A background load: progress rises to 0.9 over a few frames while the scene
// loads, the scene activates in the next frame's load step, then isDone.
struct LoadOperation {
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true;
};

} // namespace sr
