/*
 * Builds two kinds of light, each returning the component that animates it so a caller can adjust
 * it. The street light is a pole with a child object that carries both the light and its driver,
 * fed by the flicker curve. The beacon is a single object, so its box and light share the Rotate
 * component's object.
 */
#include "scenes/props/lights.h"

#include "platform/core/scene_object.h"
#include "platform/present/components.h"
#include "scenes/props/shapes.h"

namespace sr {

namespace {
constexpr float kPoleHeight = 5.0f;
constexpr float kFlickerPeriod = 3.0f;
constexpr float kFlickerScale = 1.0f;
} // namespace

// Time runs from 0 to 1 here and the driver's scales are set apart from it. The value drops from
// 1.5 to 0.2 at 0.32, recovers to 1.4 at 0.35, then drops to 0.1 at 0.37.
Curve streetLightFlicker() {
    // Clamped, so the sample just past a period's end still reads steady.
    return Curve({{0.0f, 1.5f},
                  {0.30f, 1.5f},
                  {0.32f, 0.2f},
                  {0.35f, 1.4f},
                  {0.37f, 0.1f},
                  {0.42f, 1.5f},
                  {1.0f, 1.5f}});
}

LightBehaviorAuto& addStreetLight(Scene& scene, const std::string& name, const glm::vec3& foot,
                                  SceneObject* parent) {
    auto& pole = scene.create(name, parent);
    pole.setPosition(foot);
    auto& post = addShape(pole, Primitive::Cylinder, {0.2f, kPoleHeight, 0.2f}, {0.2f, 0.2f, 0.22f, 1.0f});
    // The cylinder is centred on its offset, so lifting it by 5 / 2 = 2.5 makes it span heights 0
    // to 5.
    post.offset = {0.0f, kPoleHeight / 2, 0.0f}; // standing on its foot, the lamp at its top
    post.model = "lamp";

    auto& lamp = scene.create(name + "Lamp", &pole);
    lamp.setLocalPosition({0.0f, kPoleHeight, 0.0f});
    auto& light = lamp.add<Light>();
    light.colour = {1.0f, 0.85f, 0.6f};
    light.range = 12.0f;
    light.poolRadius = 6.0f;
    auto& driver = lamp.add<LightBehaviorAuto>();
    driver.LightCurve = streetLightFlicker();
    driver.GraphScaleX = kFlickerPeriod;
    driver.GraphScaleY = kFlickerScale;
    return driver;
}

Rotate& addRotatingBeacon(Scene& scene, const std::string& name, const glm::vec3& position, SceneObject* parent) {
    auto& beacon = scene.create(name, parent);
    beacon.setPosition(position);
    // Long and flat, so its turning shows.
    addShape(beacon, Primitive::Box, {0.9f, 0.3f, 0.25f}, {0.9f, 0.4f, 0.05f, 1.0f}).model = "beacon";
    auto& light = beacon.add<Light>();
    light.colour = {1.0f, 0.5f, 0.1f};
    light.intensity = 2.0f;
    light.poolRadius = 3.0f;
    return beacon.add<Rotate>();
}

} // namespace sr
