#pragma once
// Authoring of the shot rules on a weapon: the blood effect, and the
// slow-motion bullet of a last-zombie head shot with its camera rig.
#include "platform/core/scene_object.h"
#include "platform/core/template.h"
#include "platform/present/components.h"

namespace sr {

// The bullet, flying at speed units per second of scaled time: MoveForward
// on a kinematic body with a small trigger, a hidden blood flow and a camera
// rig that looks at it from behind.
TemplateRef slowMotionBulletTemplate(float speed);

// Puts the shot rules on a weapon object carrying the kit's Weapon; they
// tell their strikes to strikeMarks where one is given.
void addShotRig(SceneObject& weapon, float bulletSpeed, StrikeMarks* strikeMarks = nullptr);

} // namespace sr
