/*
 * Leads from a struck collider to its zombie through the wired root object, looked up afresh on
 * each call.
 */
#include "shot/zombie_die.h"

#include "characters/zombie_ai.h"

namespace sr {

ZombieAI& ZombieDie::zombie() const { return aiCharacter->require<ZombieAI>(); }

void ZombieDie::inspect(Inspector& in) { in.field("aiCharacter", aiCharacter); }

} // namespace sr
