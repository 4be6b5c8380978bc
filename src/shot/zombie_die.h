#pragma once
// Sits on each hit collider of a zombie (the "HeadShot" head trigger and the
// "Zombie" body colliders) and leads from the collider to the zombie's root.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class ZombieAI;

class ZombieDie : public Behaviour {
    SR_CLASS(ZombieDie)
public:
    Ref<SceneObject> aiCharacter; // the zombie's root, carrying ZombieAI

    // The zombie behind this collider; throws MissingReference when unwired.
    ZombieAI& zombie() const;

    void inspect(Inspector& in) override;
};

} // namespace sr
