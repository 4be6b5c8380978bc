#include "shot/zombie_die.h"

#include "characters/zombie_ai.h"
#include "shot/required_component.h"

namespace sr {

ZombieAI& ZombieDie::zombie() const { return requiredComponent<ZombieAI>(*aiCharacter); }

void ZombieDie::inspect(Inspector& in) { in.field("aiCharacter", aiCharacter); }

} // namespace sr
