#pragma once
// A camera holder kept for the scene data; it does nothing at run time.
#include <vector>

#include "platform/core/behaviour.h"

namespace sr {

class ExampleCam : public Behaviour {
    SR_CLASS(ExampleCam)
public:
    Ref<Behaviour> mouseOrbit;
    std::vector<Ref<Behaviour>> ImageEffectsList;
};

} // namespace sr
