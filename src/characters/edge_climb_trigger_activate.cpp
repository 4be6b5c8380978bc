/*
 * Enables the linked trigger whichever collider makes contact; repeat contacts change nothing.
 */
#include "characters/edge_climb_trigger_activate.h"

namespace sr {

void EdgeClimbTriggerActivate::onTriggerContact(Collider&) { triggerToActivate->enabled = true; }

} // namespace sr
