/*
 * Looks up the agent and the player once before the first frame, then gives the agent the player's
 * current position every frame; without a player no new destination is set.
 */
#include "characters/zombie.h"

#include "characters/character_target.h"
#include "platform/nav/nav_agent.h"

namespace sr {

void Zombie::onBeforeFirstFrame() {
    nm = object().get<NavAgent>();
    tr_Player = findCharacterTarget(*this, "Player");
}

void Zombie::onFrame() {
    if (const auto* player = tr_Player.tryGet()) nm->setDestination(player->position());
}

void Zombie::inspect(Inspector& in) {
    in.field("f_RotSpeed", f_RotSpeed);
    in.field("f_MoveSpeed", f_MoveSpeed);
    in.field("wait_Time", wait_Time);
}

} // namespace sr
