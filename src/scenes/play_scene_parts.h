#pragma once
// The pieces the play scene is built from, shared by its builder files.
#include "level/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "scenes/widgets.h"

namespace sr {

// Widgets of the panels that other play-scene behaviours write.
struct PanelWidgets {
    Ref<TextWidget> timerText;
    Ref<TextWidget> enemyTotal; // the enemy counter's target, in the hud
    Ref<TextWidget> objectiveText;
    Ref<SceneObject> okButton;
};

// Where the canvas's widgets sit in the 1920 x 1080 reference layout.
void layOutPlayCanvas(SceneObject& canvas);

// The panels, hud, fire control and intro objects, wired into the controller.
PanelWidgets buildPlayPanels(Scene& scene, UIManager& controller);

} // namespace sr
