#pragma once
// A plain walker: every frame it heads for the object tagged "Player".
#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class NavAgent;

class Zombie : public Behaviour {
    SR_CLASS(Zombie)
public:
    float f_RotSpeed = 3;  // read by nothing
    float f_MoveSpeed = 3; // read by nothing
    float wait_Time = 5;   // read by nothing

    void onBeforeFirstFrame() override;
    void onFrame() override;
    void inspect(Inspector& in) override;

private:
    Ref<NavAgent> nm;
    Ref<SceneObject> tr_Player;
    bool startfollowing = false; // read by nothing
};

} // namespace sr
