#include "scenes/canvas_layout.h"
#include "scenes/play_scene_parts.h"

namespace sr {

namespace {

// A column of panel buttons in the middle under the panel's lines; the HUD's
// lines in the top left corner, clear of the scope's circle; pause at the top
// right and the fire control low on the right where a thumb rests.
constexpr Placement kPlayLayout[] = {
    {"hud/timeLabel", 30, 24, 240, 70},
    {"hud/timerText", 270, 24, 150, 70},
    {"hud/zombiesLeft", 30, 100, 400, 70},
    {"hud/total", 30, 176, 400, 70},
    {"hud/fireNotice", 30, 260, 420, 200},
    {"hud/PauseButton", 1740, 30, 150, 90},
    {"fireRef", 1580, 640, 280, 280},
    {"intro/intro10/SkipButton", 1640, 950, 240, 90},
    {"ObjectivePannel/ObjectiveWindow/ObjectiveTitle", 560, 250, 800, 90},
    {"ObjectivePannel/ObjectiveWindow/ObjectiveText", 460, 360, 1000, 240},
    {"ObjectivePannel/ObjectiveWindow/OkButton", 760, 650, 400, 110},
    {"PausePannel/Heading", 560, 220, 800, 110},
    {"PausePannel/Resume", 760, 360, 400, 110},
    {"PausePannel/Restart", 760, 500, 400, 110},
    {"PausePannel/MainMenu", 760, 640, 400, 110},
    {"LevelCompletePannel/Heading", 560, 90, 800, 110},
    {"LevelCompletePannel/Kills", 560, 210, 800, 70},
    {"LevelCompletePannel/Earned", 560, 280, 800, 70},
    {"LevelCompletePannel/Balance", 560, 350, 800, 70},
    {"LevelCompletePannel/nextButton", 760, 460, 400, 110},
    {"LevelCompletePannel/Restart", 760, 600, 400, 110},
    {"LevelCompletePannel/MainMenu", 760, 740, 400, 110},
    {"LevelCompletePannel/Share", 760, 880, 400, 110},
    {"LevelFailedPannel/Heading", 560, 150, 800, 110},
    {"LevelFailedPannel/Reason", 460, 270, 1000, 70},
    {"LevelFailedPannel/Earned", 560, 340, 800, 70},
    {"LevelFailedPannel/Balance", 560, 410, 800, 70},
    {"LevelFailedPannel/Restart", 760, 520, 400, 110},
    {"LevelFailedPannel/MainMenu", 760, 660, 400, 110},
    {"LevelFailedPannel/Share", 760, 800, 400, 110},
    {"WatchVideoPannel/WatchVideoWindow/WatchVideoBtn", 660, 430, 600, 110},
    {"WatchVideoPannel/WatchVideoWindow/NoThanksBtn", 760, 570, 400, 110},
};

} // namespace

void layOutPlayCanvas(SceneObject& canvas) {
    place(canvas, kPlayLayout);
}

} // namespace sr
