#pragma once
// Removes its object a set number of seconds of game time after it starts.
#include "platform/core/behaviour.h"

namespace sr {

class DestroyObject : public Behaviour {
    SR_CLASS(DestroyObject)
public:
    float TSec = 0;

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;
};

} // namespace sr
