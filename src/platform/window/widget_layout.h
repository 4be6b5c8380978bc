#pragma once
// Where widgets land in the window. Layout rectangles are authored in a
// 1920 x 1080 reference layout; the window shows that layout scaled to fit
// and centred, with bars where the shapes differ. A widget's own scale (a
// panel button popping in) shrinks its rectangle about its centre. Widgets
// left at the default rectangle are stacked in a column in the middle of the
// screen, one column per parent, so nothing sits unseen in a corner.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/present/components.h"

namespace sr {

inline constexpr glm::vec2 kReferenceLayout{1920.0f, 1080.0f};

struct Letterbox {
    float scale = 1.0f;
    glm::vec2 offset{0.0f};

    static Letterbox fit(glm::vec2 window);
    glm::vec2 toWindow(glm::vec2 reference) const { return offset + reference * scale; }
    glm::vec2 toReference(glm::vec2 window) const { return (window - offset) / scale; }
};

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};

bool isUnplaced(const WidgetRect& rect);

struct LaidOutWidget {
    WidgetRect* widget;
    ScreenRect rect; // window pixels, y down
};

// Every widget on a shown object that belongs to a screen (not to a scene
// shape, as a zombie's health bar does), in creation order. Mirrored sets the
// layout left for right.
std::vector<LaidOutWidget> layOutWidgets(const Engine& engine, const Letterbox& box, bool mirrored = false);

// Whether the widget hangs below a shape of the 3D scene.
bool inWorld(const SceneObject& object);

} // namespace sr
