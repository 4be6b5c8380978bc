#pragma once
// A rifle of the first-person kit. It aims along its camera, zooms through a
// scope, fires at a set cadence from a magazine and reloads. Each shot casts
// one ray from the camera along the shot direction, limited by range and the
// bullet layers; a hit gets the kit's impact effect and then goes to the shot
// rules the game has set (the kit knows no game code).
//
// States: ready -> fire -> cycling (fireInterval) -> ready; firing the last
// round, or reload(), starts reloading (reloadSeconds), which refills the
// magazine. All times are scaled game time.
//
// The trigger: a weapon bound to an on-screen fire control fires only while
// that control is shown and the player's input component is on; holding the
// control fires at the weapon's cadence.
#include <functional>

#include <glm/glm.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/physics/raycast.h"

namespace sr {

class Camera;

// What the weapon knows of the shot behind a hit.
struct WeaponShot {
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 lookDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 shotDirection{0.0f, 0.0f, 1.0f};
};

using ShotHitHook = std::function<void(const RaycastHit&, const WeaponShot&)>;

enum class WeaponState { Ready, Cycling, Reloading };

class Weapon : public Behaviour {
    SR_CLASS(Weapon)
public:
    bool available = true;          // the player has this weapon
    Ref<SceneObject> camera;        // shots start here; the player's camera when not authored
    float range = 1000.0f;
    int bulletLayers = -1;          // layer mask of what shots can hit (-1: all)
    float fireInterval = 1.0f;      // seconds from one shot to the next
    int magazineSize = 5;
    int rounds = 0;                 // in the magazine; filled when the weapon is created
    float reloadSeconds = 2.0f;
    bool scoped = false;
    float normalFieldOfView = 60.0f;
    float scopedFieldOfView = 15.0f;    // the scope's widest view
    float scopeZoomLimit = 4.0f;        // its narrowest
    AudioClipRef fireSound;         // heard at each shot, through the weapon's audio source
    TemplateRef impactEffect;       // spawned at each hit point, facing out of the surface
    Ref<SceneObject> fireControl;   // the on-screen control that fires it; unset: no control to obey
    int shotsFired = 0;

    // Hits go to hook, which runs guarded as a hook of owner and is dropped
    // once owner is destroyed.
    void setShotRules(Behaviour& owner, ShotHitHook hook);

    WeaponState state();
    // Ready as a mechanism: available, shown, with a camera, cycled, rounds left.
    bool loaded();
    // The player may pull the trigger: the fire control shown, input on.
    bool triggerFree() const;
    bool canFire() { return loaded() && triggerFree(); }
    // Fires one shot if it can; true when it did.
    bool fire();
    bool reload();
    // Turns the camera to look at a point; false without a camera.
    bool aimAt(const glm::vec3& point);
    // The scripted shot: aim at a point, then fire.
    bool fireAt(const glm::vec3& point);
    void setScoped(bool on);
    // Narrows (factor below 1) or widens the scoped view within the scope's limits.
    void zoomScope(float factor);

    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void inspect(Inspector& in) override;

private:
    void finishReloadIfDue();
    bool controlHeld() const;
    Camera* lens() const;
    void showScope(bool on);
    double now() const;

    Ref<Behaviour> rulesOwner_;
    ShotHitHook rules_;
    double nextShotAt_ = 0.0;
    double reloadEndsAt_ = -1.0; // below 0: not reloading
};

} // namespace sr
