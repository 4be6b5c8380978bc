/*
 * Finds the player an object belongs to by climbing its parents from the object itself; the
 * nearest wins, null without one.
 */
#include "platform/fpkit/player.h"

namespace sr {

FirstPersonPlayer* FirstPersonPlayer::of(SceneObject& object) {
    for (auto* o = &object; o; o = o->parent())
        if (auto* player = o->get<FirstPersonPlayer>()) return player;
    return nullptr;
}

void FirstPersonPlayer::inspect(Inspector& in) {
    in.field("playerCamera", playerCamera);
    in.field("weaponHolder", weaponHolder);
}

} // namespace sr
