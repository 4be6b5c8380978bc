#pragma once
// A component sits on one scene object. Behaviours are components with game
// code; presentation and physics data are plain components.
#include "platform/core/entity.h"
#include "platform/core/inspector.h"

namespace sr {

class SceneObject;
class Engine;

class Component : public Entity, public Inspectable {
public:
    SceneObject& object() const { return *object_; }
    Engine& engine() const;

protected:
    // Engine modules keep their own indexes of components (colliders, agents).
    virtual void attached() {}
    virtual void detached() {}
    // Its object moved to another layer.
    virtual void layerChanged() {}

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Engine;
    SceneObject* object_ = nullptr;
};

// Shared records that live for the whole run (progress, purchase flags).
class DataAsset : public Entity, public Inspectable {};

} // namespace sr
