#include "scenes/weapon_selection_scene.h"

#include "characters/weapon_rotation.h"
#include "platform/core/scene_object.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr glm::vec3 kStandAt{0.0f, 0.0f, 4.0f};

void addDisplayStand(Scene& scene) {
    auto& stand = scene.create("WeaponStand");
    stand.setPosition(kStandAt);
    addShape(stand, Primitive::Cylinder, {1.6f, 0.8f, 1.6f}, {0.12f, 0.12f, 0.14f, 1.0f});

    auto& rifle = scene.create("DisplayRifle", &stand);
    rifle.setLocalPosition({0.0f, 1.3f, 0.0f});
    addShape(rifle, Primitive::Box, {0.12f, 0.25f, 1.6f}, {0.25f, 0.22f, 0.18f, 1.0f}).texture = "rifle";
    rifle.add<WeaponRotation>();
}
} // namespace

void buildWeaponSelectionScene(Scene& scene) {
    auto& camera = scene.create("WeaponCamera");
    camera.setPosition({0.0f, 1.6f, 0.0f});
    camera.lookAt(kStandAt + glm::vec3(0.0f, 1.3f, 0.0f));
    camera.add<Camera>().fieldOfView = 40.0f;

    auto& spot = scene.create("StandLight");
    spot.setPosition(kStandAt + glm::vec3(0.0f, 4.0f, -1.5f));
    spot.add<Light>().intensity = 2.0f;

    addDisplayStand(scene);
}

} // namespace sr
