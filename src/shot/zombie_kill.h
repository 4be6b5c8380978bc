#pragma once
// The steps that the shot rules and the slow-motion bullet share when they
// stop, freeze and sound a zombie. A killed zombie never moves again.
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/template.h"

namespace sr {

class Behaviour;
class RigidBody;
class ZombieAI;

// Whether its start steps (health bar, agent, body) have run: a zombie still
// asleep in the intro has not had them yet.
bool woken(const ZombieAI& zombie);
// Agent speed 0 and every running chase-and-attack sequence stopped.
void haltZombie(ZombieAI& zombie);
// All positions and rotations frozen.
void freezeBody(RigidBody& body);
// The death sound: zombieDieClip at volume 0.7, no looping.
void playDeathSound(ZombieAI& zombie);
// A copy of the template; an unset template is logged as a configuration
// error of owner's object.
void spawnCopy(const TemplateRef& from, const glm::vec3& position, const glm::quat& rotation, const Behaviour& owner,
               const std::string& field);

} // namespace sr
