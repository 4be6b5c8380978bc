#pragma once
// Sits in the first scene and moves on to the main menu.
#include "platform/core/behaviour.h"

namespace sr {

class SceneLoader : public Behaviour {
    SR_CLASS(SceneLoader)
public:
    void onBeforeFirstFrame() override;
};

} // namespace sr
