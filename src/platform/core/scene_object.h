#pragma once
// Scene object: name, tag, layer, active flag, a transform in a parent/child
// hierarchy, and components. Axes: +x right, +y up, +z forward; Euler angles in
// degrees, applied z, then x, then y.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.h"
#include "platform/core/entity.h"
#include "platform/core/owned.h"
#include "platform/core/ref.h"
#include "platform/core/shared_text.h"
#include "platform/core/transforms.h"

namespace sr {

class Engine;
class Scene;

class SceneObject : public Entity {
public:
    SceneObject(Engine& engine, Scene* scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return transforms_->active(slot_); }
    void setActive(bool active);

    Engine& engine() const { return *engine_; }
    Scene* scene() const { return scene_; }

    // Components.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = makeOwned<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    // A component the caller relies on; its absence is a configuration error
    // naming this object, raised as a missing reference.
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw MissingReference(refTypeName<T>() + " on \"" + name_ + "\"");
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    // This object's component, else the first found among its descendants.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (auto* t = get<T>()) return t;
        for (auto* child : children_)
            if (includeInactive || child->activeSelf())
                if (auto* t = child->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<Owned<Component>>& components() const { return components_; }
    // The components as they are now, for a walk whose hooks may add more.
    std::vector<Component*> componentsNow() const;

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* findChild(const std::string& name) const; // depth-first, includes inactive
    SceneObject& root();

    // Transform, kept in the engine's dense store at this object's slot.
    Transforms& transforms() const { return *transforms_; }
    Transforms::Slot transformSlot() const { return slot_; }
    glm::vec3 localPosition() const { return local().position; }
    void setLocalPosition(const glm::vec3& p) { transforms_->setLocalPosition(slot_, p); }
    glm::quat localRotation() const { return local().rotation; }
    void setLocalRotation(const glm::quat& q) { transforms_->setLocalRotation(slot_, glm::normalize(q)); }
    glm::vec3 localScale() const { return local().scale; }
    void setLocalScale(const glm::vec3& s) { transforms_->setLocalScale(slot_, s); }

    glm::vec3 position() const { return world().position; }
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const { return world().rotation; }
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const { return world().scale; }
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void translate(const glm::vec3& delta) { setPosition(position() + delta); }
    // Turns about an axis of this object's own frame (selfSpace) or of the world.
    void rotate(const glm::vec3& axis, float degrees, bool selfSpace = true);
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

    void destroy(double delaySeconds = 0.0);

private:
    friend class Engine;
    void attach(Owned<Component> component);
    void setActiveInHierarchy(bool active) { transforms_->setActive(slot_, active); }
    // Sets the parent link alone; children lists are the caller's.
    void linkParent(SceneObject* parent);
    const Pose& local() const { return transforms_->local(slot_); }
    const Pose& world() const { return transforms_->world(slot_); }

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    SharedText tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool live_ = false; // hooks may run: created outside a scene build, or its build has finished
    bool dying_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<Owned<Component>> components_;
    Transforms* transforms_;
    Transforms::Slot slot_;
};

glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);
// Rotation whose forward axis points along direction (up kept as upright as possible).
glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up = {0, 1, 0});

} // namespace sr
