#pragma once
// Kept for the scene data: it has no fields and does nothing.
#include "platform/core/behaviour.h"

namespace sr {

class RandomMovement : public Behaviour {
    SR_CLASS(RandomMovement)
};

} // namespace sr
