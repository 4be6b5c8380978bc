#pragma once
// Authoring of the shot rules on a weapon: the blood effect, and the
// slow-motion bullet of a last-zombie head shot with its camera rig.
#include "platform/core/scene_object.h"
#include "platform/core/template.h"

namespace sr {

inline constexpr float kBulletSpeed = 30.0f; // units per second of scaled time

// The bullet: MoveForward on a kinematic body with a small trigger, a
// hidden blood flow and a camera rig that looks at it from behind.
TemplateRef slowMotionBulletTemplate();

// Puts the shot rules on a weapon object carrying the kit's Weapon.
void addShotRig(SceneObject& weapon);

} // namespace sr
