#pragma once
// The game's shot rules. The first-person kit's weapon calls ApplyShotHit once
// for every ray hit of a shot; the rules wound or kill the zombie, kill the
// civilian, and report kills to the level's outcome record. The behaviour sits on the
// weapon object and hands itself to that weapon when created, so the kit
// never sees game types.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/fpkit/weapon.h"
#include "platform/present/components.h"

namespace sr {

class ZombieAI;

class ShotRules : public Behaviour {
    SR_CLASS(ShotRules)
public:
    Ref<SceneObject> mainEnemyScript;     // the zombie struck last
    Ref<SceneObject> civilianChildScript; // the civilian struck last
    Ref<ZombieAI> zAI;                    // the first zombie behaviour found at start
    TemplateRef myBullet;                 // kept for the scene data, not used
    TemplateRef mBullet;                  // the slow-motion bullet, carries MoveForward
    TemplateRef bloodPart;                // blood spawned at hit points
    Ref<StrikeMarks> strikeMarks;         // where each strike is told to the window; none: untold

    void ApplyShotHit(const RaycastHit& hit, const WeaponShot& shot);

    void onCreated() override;
    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
