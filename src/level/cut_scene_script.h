#pragma once
// The intro cutscene: hides the fire control, starts the cut camera's flight
// 0.5 s in and, 5.5 s in, wakes the zombies present at its start and the main
// civilian, shows the fire control, hides the cut camera and starts the
// countdown. All in game time, so it waits while the world is stopped.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"

namespace sr {

class Animator;

class CutSceneScript : public Behaviour {
    SR_CLASS(CutSceneScript)
public:
    Ref<SceneObject> cutCamera; // carries the flight animator, authored disabled

    void onBeforeFirstFrame() override;
    void inspect(Inspector& in) override;

private:
    Sequence CutScene();
    void wakeCharacters();
    void wakeCivilian();

    Ref<Animator> anim;
    std::vector<Ref<SceneObject>> totalEnemies;
};

} // namespace sr
