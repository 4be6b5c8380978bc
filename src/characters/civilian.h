#pragma once
// What both civilians share: the root's agent, the zombie collider each
// watches, and the shot death, which ends the civilian's own machine, plays
// its death and fails the level 4 s later, once.
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class NavAgent;

class Civilian : public Behaviour {
public:
    Ref<NavAgent> nm; // the root's own agent, taken at start

    void CivilianDied();

protected:
    // Takes the agent and the watched zombie; false when it was shot before it woke.
    bool wake();
    // Runs the civilian's machine until it dies, or until a shot stops it.
    void run(Sequence machine) { machine_ = startSequence(std::move(machine)); }
    virtual void playShotDeath() = 0;

    Ref<SceneObject> target; // the watched zombie collider

private:
    SequenceHandle machine_;
    bool died_ = false;
};

} // namespace sr
