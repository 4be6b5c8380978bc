#pragma once
// The first-person player's root. It carries the input component and the
// player damage; the camera and the weapon holder are objects below it.
// Weapons sit under weaponHolder and find the player through their parents.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class FirstPersonPlayer : public Behaviour {
    SR_CLASS(FirstPersonPlayer)
public:
    Ref<SceneObject> playerCamera; // carries the Camera the shots are cast from
    Ref<SceneObject> weaponHolder; // parent of the weapon objects

    // The player that owns this object, searching up from it.
    static FirstPersonPlayer* of(SceneObject& object);

    void inspect(Inspector& in) override;
};

} // namespace sr
