#include "characters/civilian.h"

#include "characters/character_target.h"
#include "characters/civilian_level_failed.h"
#include "platform/nav/nav_agent.h"

namespace sr {

bool Civilian::wake() {
    nm = object().get<NavAgent>();
    target = findCharacterTarget(*this, "Zombie");
    return !died_; // shot before it woke: it stays dead
}

void Civilian::CivilianDied() {
    died_ = true;
    stopSequence(machine_);
    playShotDeath();
    startSequence(LevelFailed());
}

} // namespace sr
