#pragma once
// The game's shot rules. The first-person kit's weapon calls ApplyShotHit once
// for every ray hit of a shot; the rules wound or kill the zombie, kill the
// civilian, pay coins and keep the zombie count. The behaviour sits on the
// weapon object, so the kit itself never sees game types.
#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/core/template.h"

namespace sr {

struct RaycastHit;
class ZombieAI;

// What the weapon knows of the shot that made a hit.
struct ShotAim {
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 lookDirection{0.0f, 0.0f, 1.0f};
    glm::vec3 shotDirection{0.0f, 0.0f, 1.0f};
};

class ShotRules : public Behaviour {
    SR_CLASS(ShotRules)
public:
    static constexpr int kKillReward = 50;

    Ref<SceneObject> mainEnemyScript;     // the zombie struck last
    Ref<SceneObject> civilianChildScript; // the civilian struck last
    Ref<ZombieAI> zAI;                    // the first zombie behaviour found at start
    TemplateRef myBullet;                 // kept for the scene data, not used
    TemplateRef mBullet;                  // the slow-motion bullet, carries MoveForward
    TemplateRef bloodPart;                // blood spawned at hit points

    void ApplyShotHit(const RaycastHit& hit, const ShotAim& aim);

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
