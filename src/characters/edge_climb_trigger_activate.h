#pragma once
// Switches a climbing trigger on the first time anything enters its own
// trigger volume; it never switches it off.
#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

namespace sr {

class EdgeClimbTriggerActivate : public Behaviour {
    SR_CLASS(EdgeClimbTriggerActivate)
public:
    Ref<BoxCollider> triggerToActivate;

    void onTriggerContact(Collider& other) override;
};

} // namespace sr
