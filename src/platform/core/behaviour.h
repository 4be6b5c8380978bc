#pragma once
// Behaviour: the base of game code. The engine calls its hooks in this order:
//   onCreated        once, when its object first becomes active (even if disabled)
//   onEnabled        when enabled while its object is active
//   onBeforeFirstFrame  once, in the first frame it is enabled and active
//   onFrame          every frame while enabled and active
//   onTriggerContact when a collider enters a trigger on its object, or its
//                    object's collider enters one
//   onDisabled       when disabled or its object deactivated
//   onDestroyed      when its object is destroyed
// A behaviour authored disabled runs none of its start steps until enabled.
// Its sequences stop when its object is deactivated or destroyed, and its
// delayed calls when it is destroyed: the engine cancels them in that one
// step, so they never check whether their behaviour is still there.
#include <vector>

#include "platform/core/component.h"
#include "platform/time/sequence.h"

namespace sr {

class Collider;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, object active and not destroyed.
    bool isActiveAndEnabled() const;

    SequenceHandle startSequence(Sequence sequence);
    // A step repeated as a sequence of this behaviour's (Cadence).
    SequenceHandle startRepeating(const Cadence& cadence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onBeforeFirstFrame() {}
    virtual void onFrame() { runsEveryFrame_ = false; }
    virtual void onTriggerContact(Collider&) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

private:
    friend class Engine;
    // Logs why not when its object is inactive.
    bool maySequence() const;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false; // between its enabled and disabled hooks
    bool started_ = false;
    bool startQueued_ = false;
    bool inFrameList_ = false;
    bool runsEveryFrame_ = true;
};

} // namespace sr
