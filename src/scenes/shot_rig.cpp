/*
 * Equips a weapon with ShotRules and the templates those rules use. addShotRig stores a bullet
 * template, with its speed fixed in it, and a blood template. Building the bullet puts mover, body
 * and trigger on the root, then adds a blood child and a camera rig, both referenced from
 * MoveForward. Blood and camera start inactive, so a new bullet shows neither until they are
 * activated.
 */
#include "scenes/shot_rig.h"

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/present/components.h"
#include "scenes/contact_layers.h"
#include "scenes/props/effects.h"
#include "shot/move_forward.h"
#include "shot/moving_bullet_cam.h"
#include "shot/shot_rules.h"

namespace sr {

namespace {

constexpr float kBulletRadius = 0.05f;
const glm::vec3 kCameraOffset{0.4f, 0.15f, -1.2f};
constexpr float kBulletCamCreep = 1.0f; // the camera closes on the bullet it follows
constexpr float kFramedAhead = 3.0f;

// A template's builder receives only the root object, so children are made through the engine it
// belongs to.
SceneObject& child(SceneObject& parent, const std::string& name) {
    return parent.engine().createObject(name, &parent);
}

void buildBullet(SceneObject& root, float speed) {
    auto& bullet = root.add<MoveForward>();
    bullet.speed = speed;

    auto& mesh = root.add<Mesh>();
    mesh.shape = Primitive::Capsule;
    mesh.size = {0.03f, 0.03f, 0.12f};
    mesh.colour = {0.8f, 0.65f, 0.2f, 1.0f};
    mesh.model = "bullet";
    root.setLayer(kBulletLayer);
    auto& body = root.add<RigidBody>();
    body.isKinematic = true;
    body.continuous = true; // fast enough to skip a head between frames
    // The trigger is 0.1 across against a drawn width of 0.03, so it touches slightly before the
    // visible bullet would.
    auto& trigger = root.add<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = kBulletRadius;

    auto& blood = child(root, "bloodFlow");
    auto& splash = blood.add<Mesh>();
    splash.shape = Primitive::Sphere;
    splash.size = glm::vec3(0.4f);
    splash.colour = {0.55f, 0.02f, 0.02f, 1.0f};
    splash.model = "blood";
    blood.setActive(false);
    bullet.bloodFlow = blood;

    auto& rig = child(root, "BulletCamRig");
    // The animator sits on the rig and the camera is its child, which keeps the camera's own
    // offset apart from the rig's motion.
    bullet.camAnim = rig.add<Animator>();
    auto& camera = child(rig, "bulletCam");
    // To one side, slightly above and 1.2 behind. This must come before the lookAt below, which
    // aims from where the camera stands: the target 3 ahead is 4.2 further along the flight, so
    // the view turns about 5 degrees inward.
    camera.setLocalPosition(kCameraOffset);
    auto& lens = camera.add<Camera>();
    lens.fieldOfView = 40.0f;
    lens.cutAway = true;
    camera.add<MovingBulletCam>().speed = kBulletCamCreep;
    camera.setActive(false);
    // Past the bullet, so the bullet and the head it flies at share the picture.
    camera.lookAt(root.position() + root.forward() * kFramedAhead);
    bullet.bulletCam = camera;
}

} // namespace

TemplateRef slowMotionBulletTemplate(float speed) {
    return std::make_shared<const Template>(Template{"mBullet", [speed](SceneObject& root) { buildBullet(root, speed); }});
}

void addShotRig(SceneObject& weapon, float bulletSpeed, StrikeMarks* strikeMarks) {
    auto& rules = weapon.add<ShotRules>();
    rules.mBullet = slowMotionBulletTemplate(bulletSpeed);
    rules.bloodPart = bloodTemplate();
    // With a null pointer the rules keep their default strikeMarks.
    if (strikeMarks) rules.strikeMarks = *strikeMarks;
}

} // namespace sr
