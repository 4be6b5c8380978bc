#pragma once
// Where each menu screen's widgets sit in the 1920 x 1080 reference layout.
#include "platform/core/scene_object.h"

namespace sr {

void layOutMainMenuCanvas(SceneObject& canvas);
void layOutWeaponCanvas(SceneObject& canvas);
void layOutLevelSelectionCanvas(SceneObject& canvas);
void layOutLoadingCanvas(SceneObject& canvas);
void layOutShopCanvas(SceneObject& canvas);

} // namespace sr
