/*
 * Gives a scene object its place in the hierarchy, its components and its pose. The pose is not
 * held here: an object takes a slot in the engine's Transforms when constructed, gives it back
 * when destroyed, and reads and writes through it in between. Activation and destruction are
 * passed to the engine, which is also told of attached components and changed parents. The free
 * functions at the end convert between Euler angles, directions and quaternions.
 */
#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace sr {

Engine& Component::engine() const { return object_->engine(); }

// slot_ is drawn from transforms_, so transforms_ must stay declared before slot_ in the class.
SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)), transforms_(&engine.transforms()),
      slot_(transforms_->add()) {}

SceneObject::~SceneObject() { transforms_->remove(slot_); }

void SceneObject::setActive(bool active) { engine_->setObjectActive(*this, active); }

void SceneObject::setLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    for (const auto& component : components_)
        if (!component->isDestroyed()) component->layerChanged();
}

// The back link is set and the component stored before the engine is told, so code run from
// componentAdded can already reach the object and find the component on it.
void SceneObject::attach(Owned<Component> component) {
    component->object_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    engine_->componentAdded(added);
}

std::vector<Component*> SceneObject::componentsNow() const {
    std::vector<Component*> now;
    now.reserve(components_.size());
    for (const auto& component : components_) now.push_back(component.get());
    return now;
}

// The world pose is read before relinking, which changes what position() and rotation() answer.
// Only position and rotation are restored; the world scale follows the new parent. An object that
// becomes a root stays in the scene it had.
void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    const auto worldPos = position();
    const auto worldRot = rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    linkParent(parent);
    if (parent_) {
        parent_->children_.push_back(this);
        scene_ = parent_->scene_;
    }
    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    engine_->hierarchyChanged(*this);
}

void SceneObject::linkParent(SceneObject* parent) {
    parent_ = parent;
    transforms_->setParent(slot_, parent ? parent->slot_ : Transforms::kNoParent);
}

// A match deep under the first child wins over a direct child further along the list.
SceneObject* SceneObject::findChild(const std::string& name) const {
    for (auto* child : children_) {
        if (child->name_ == name) return child;
        if (auto* found = child->findChild(name)) return found;
    }
    return nullptr;
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

void SceneObject::setPosition(const glm::vec3& world) { transforms_->setWorldPosition(slot_, world); }

void SceneObject::setRotation(const glm::quat& world) { transforms_->setWorldRotation(slot_, world); }

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const { return transforms_->toWorld(slot_, local); }

glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
    return transforms_->toLocal(slot_, world);
}

glm::vec3 SceneObject::eulerAngles() const { return eulerFromQuat(rotation()); }

void SceneObject::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

void SceneObject::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const auto direction = target - position();
    // Nearer than a millionth of a unit there is no usable direction to normalize, so the rotation
    // stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    setRotation(lookRotation(direction, worldUp));
}

void SceneObject::rotate(const glm::vec3& axis, float degrees, bool selfSpace) {
    const auto turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Multiplying on the right turns about the object's own axis; the other branch multiplies on
    // the left, about the world's.
    if (selfSpace) transforms_->setLocalRotation(slot_, glm::normalize(localRotation() * turn));
    else setRotation(turn * rotation());
}

void SceneObject::destroy(double delaySeconds) { engine_->destroy(*this, delaySeconds); }

glm::quat quatFromEuler(const glm::vec3& d) {
    const auto r = glm::radians(d);
    return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                          glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 eulerFromQuat(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q)); // m[column][row]
    // With the order z, x, y this matrix entry is -sin(x). The clamp keeps a rounding error just
    // past 1 from making asin return NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    // Beyond about 89.7 degrees of pitch cos(x) nearly vanishes, and with it both arguments of the
    // atan2 calls here, so heading and roll can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else { // looking straight up or down: fold the roll into the heading
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    // Brings angles into 0 up to 360: -30 becomes 330, and 359.9996 becomes 0 so that rounding
    // noise around zero does not read as a full turn.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat lookRotation(const glm::vec3& direction, const glm::vec3& up) {
    const auto dir = glm::normalize(direction);
    auto u = glm::normalize(up);
    // An up vector within about 0.8 degrees of the direction, or of its opposite, leaves no stable
    // sideways axis. Looking along (0, 1, 0) then takes +z as up; the x axis serves when the
    // direction itself lies close to z.
    if (std::fabs(glm::dot(dir, u)) > 0.9999f) u = std::fabs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::quatLookAtLH(dir, u));
}

} // namespace sr
