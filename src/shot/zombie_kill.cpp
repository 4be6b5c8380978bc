/*
 * Stops, freezes and sounds a zombie through the parts its ZombieAI holds, and spawns template
 * copies. woken tests nm, the reference haltZombie dereferences unchecked, so it must hold before
 * a zombie is halted.
 */
#include "shot/zombie_kill.h"

#include "characters/zombie_ai.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/rigid_body.h"

namespace sr {

namespace {
constexpr float kDeathVolume = 0.7f;
}

bool woken(const ZombieAI& zombie) { return static_cast<bool>(zombie.nm); }

void haltZombie(ZombieAI& zombie) {
    zombie.nm->setSpeed(0.0f);
    zombie.StopFollowAttacks();
}

void freezeBody(RigidBody& body) {
    body.constraints = Freeze::All;
}

void playDeathSound(ZombieAI& zombie) {
    auto& source = *zombie.audioSource;
    source.setClip(zombie.zombieDieClip);
    source.setVolume(kDeathVolume);
    source.setLoop(false);
    source.play();
}

void spawnCopy(const TemplateRef& from, const glm::vec3& position, const glm::quat& rotation, const Behaviour& owner,
               const std::string& field) {
    // An unset template costs only the copy: the error names the owner's class, object and field,
    // and the caller carries on.
    if (!from) {
        owner.engine().log().error(std::string(owner.className()) + " on " + owner.object().name() + ": no " + field +
                                   " template");
        return;
    }
    owner.engine().spawn(*from, position, rotation);
}

} // namespace sr
