#pragma once
// The slow-motion bullet of a last-zombie head shot: flies along its forward
// axis, slows the world to a tenth while its camera follows, and on reaching
// the head plays the zombie's death and completes the level 4 s later. It is
// never removed, so it keeps writing the time scale every frame.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class Animator;
class FirstPersonPlayer;
class RigidBody;
class ZombieAI;

class MoveForward : public Behaviour {
    SR_CLASS(MoveForward)
public:
    static constexpr double kSlowMotionScale = 0.1;

    float speed = 0.0f;           // units per second of scaled time
    Ref<ZombieAI> zAI;            // found at start, not used by the rules
    Ref<FirstPersonPlayer> fpsPlayer; // found at start, not used
    Ref<SceneObject> bulletCam;   // shown during the slow-motion flight
    Ref<SceneObject> killCam;     // not used
    bool normalSpeed = false;     // true: slow motion is on
    Ref<SceneObject> bloodFlow;   // shown when the bullet strikes
    Ref<RigidBody> rb;            // the bullet's own body, taken at start
    Ref<Animator> camAnim;        // the bullet camera rig's animator; "play" set at start
    Ref<SceneObject> mainEnemyScript; // the zombie the bullet struck
    bool pause = true;            // true: the bullet is still moving

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void onTriggerContact(Collider& other) override;
    void inspect(Inspector& in) override;

private:
    Sequence SlowMotion();
    Sequence CompleteLevel();
};

} // namespace sr
