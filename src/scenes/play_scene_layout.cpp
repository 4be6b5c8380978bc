#include "platform/present/components.h"
#include "scenes/play_scene_parts.h"

namespace sr {

namespace {

struct Placement {
    const char* path; // below the canvas, '/' between names
    float x, y, width, height;
};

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

SceneObject* below(SceneObject& root, const std::string& path) {
    SceneObject* at = &root;
    std::size_t from = 0;
    while (at && from <= path.size()) {
        const auto to = std::min(path.find('/', from), path.size());
        SceneObject* next = nullptr;
        for (auto* child : at->children())
            if (child->name() == path.substr(from, to - from)) next = child;
        at = next;
        from = to + 1;
    }
    return at;
}

} // namespace

void layOutPlayCanvas(SceneObject& canvas) {
    for (const auto& p : kPlayLayout)
        if (SceneObject* object = below(canvas, p.path))
            if (auto* rect = object->get<WidgetRect>()) {
                rect->position = {p.x, p.y};
                rect->size = {p.width, p.height};
            }
}

} // namespace sr
