#pragma once
// The pieces the play scene is built from, shared by its builder files.
#include <string>
#include <vector>

#include "level/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/button_widget.h"
#include "platform/ui/text_widget.h"
#include "scenes/widgets.h"

namespace sr {

// Authored per-level data: objective texts and level times, index = level - 1.
struct PlayData {
    std::vector<std::string> objectives;
    std::vector<float> levelTimes;
};

// Reads data/play.json; problems are logged, naming the file and the place in
// it, and leave that entry empty.
PlayData loadPlayData(Log& log);
PlayData parsePlayData(const std::string& text, Log& log, const std::string& file = "play.json");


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
