#pragma once
#include "frontend/scenario/interpreter.h"

namespace sr {

// fire: the player's weapon fires once as it is aimed.
// shoot OBJECT|zombie|civilian head|body: aims it at that collider ("zombie"
// is the living zombie nearest the player, "civilian" the main civilian) and
// fires once. Both wait for the weapon to be ready, then run one frame.
// aim OBJECT|zombie|civilian head|body: aims as shoot does, fires nothing,
// and runs one frame.
void addShotCommands(ScenarioCommands& commands);

} // namespace sr
