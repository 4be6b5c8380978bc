#include "scenes/canvas_layout.h"
#include "scenes/play_scene_parts.h"

namespace sr {

namespace {

// A column of panel buttons in the middle, the countdown and pause at the
// top, the fire control low on the right where a thumb rests.
constexpr Placement kPlayLayout[] = {
    {"hud/timerText", 810, 24, 300, 80},
    {"hud/total", 40, 24, 300, 80},
    {"hud/PauseButton", 1740, 30, 150, 90},
    {"fireRef", 1580, 640, 280, 280},
    {"intro/intro10/SkipButton", 1640, 950, 240, 90},
    {"ObjectivePannel/ObjectiveWindow/ObjectiveTitle", 560, 250, 800, 90},
    {"ObjectivePannel/ObjectiveWindow/ObjectiveText", 460, 360, 1000, 240},
    {"ObjectivePannel/ObjectiveWindow/OkButton", 760, 650, 400, 110},
    {"PausePannel/Resume", 760, 360, 400, 110},
    {"PausePannel/Restart", 760, 500, 400, 110},
    {"PausePannel/MainMenu", 760, 640, 400, 110},
    {"LevelCompletePannel/nextButton", 760, 360, 400, 110},
    {"LevelCompletePannel/Restart", 760, 500, 400, 110},
    {"LevelCompletePannel/MainMenu", 760, 640, 400, 110},
    {"LevelFailedPannel/Restart", 760, 430, 400, 110},
    {"LevelFailedPannel/MainMenu", 760, 570, 400, 110},
    {"WatchVideoPannel/WatchVideoWindow/WatchVideoBtn", 660, 430, 600, 110},
    {"WatchVideoPannel/WatchVideoWindow/NoThanksBtn", 760, 570, 400, 110},
};

} // namespace

void layOutPlayCanvas(SceneObject& canvas) {
    place(canvas, kPlayLayout);
}

} // namespace sr
