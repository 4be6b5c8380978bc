#pragma once
// The cameras of a level's presentation: the intro flight, whose viewpoints
// a CameraTweener glides the cut camera over while it keeps turning to the
// horde, and an inset camera on the perch that keeps the civilian in view.
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "scenes/level_content_data.h"
#include "shot/camera_tweener.h"

namespace sr {

// "IntroFlight" under the level, its viewpoints as children; the camera it
// moves is the play scene's cut camera, set by the scene builder.
CameraTweener& addIntroFlight(Scene& scene, SceneObject& level, const LevelData& data);
// "CivilianCam" beside the perch, turning toward the civilian.
void addCivilianCam(Scene& scene, SceneObject& level, const LevelData& data, SceneObject& civilian);

} // namespace sr
