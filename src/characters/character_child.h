#pragma once
// Sits on each "Civilian" hit collider and leads to the civilian's root.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class CharacterChild : public Behaviour {
    SR_CLASS(CharacterChild)
public:
    Ref<SceneObject> civilian; // the root, carrying PlayerFlee or PlayerFlee2

    void inspect(Inspector& in) override { in.field("civilian", civilian); }
};

} // namespace sr
