/*
 * Turns reference-layout rectangles into window pixels in two passes. The first walks the engine's
 * objects, emits the shown screen widgets and notes the unplaced ones under their parent. The
 * second returns to those entries and gives them their places in a centred column.
 */
#include "platform/window/widget_layout.h"

#include <algorithm>
#include <map>

namespace sr {

namespace {
constexpr glm::vec2 kColumnItem{480.0f, 96.0f};
constexpr float kColumnGap = 24.0f;
} // namespace

Letterbox Letterbox::fit(glm::vec2 window) {
    Letterbox box;
    // The tighter axis decides: a 1600 x 1200 window gives min(0.833, 1.111) = 0.833, so the
    // layout is 900 high and the offset is (0, 150).
    box.scale = std::min(window.x / kReferenceLayout.x, window.y / kReferenceLayout.y);
    box.offset = (window - kReferenceLayout * box.scale) * 0.5f;
    return box;
}

bool isUnplaced(const WidgetRect& rect) {
    const WidgetRect fresh;
    return rect.position == fresh.position && rect.size == fresh.size;
}

bool inWorld(const SceneObject& object) {
    // The walk starts at the parent, so a mesh on the object itself does not count.
    for (const SceneObject* o = object.parent(); o; o = o->parent())
        if (o->get<Mesh>()) return true;
    return false;
}

std::vector<LaidOutWidget> layOutWidgets(const Engine& engine, const Letterbox& box, bool mirrored) {
    std::vector<LaidOutWidget> out;
    std::map<const SceneObject*, std::vector<std::size_t>> columns;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || inWorld(*object)) continue;
        auto* widget = object->get<WidgetRect>();
        if (!widget) continue;
        glm::vec2 position = widget->position, size = widget->size;
        if (isUnplaced(*widget)) {
            // Taken before the push below, so it is the index of this widget's own entry; an index
            // stays good when the vector grows.
            columns[object->parent()].push_back(out.size());
            size = kColumnItem;
        } else if (mirrored) {
            position.x = kReferenceLayout.x - position.x - size.x;
        }
        const float s = object->lossyScale().x;
        const glm::vec2 centre = position + size * 0.5f;
        const glm::vec2 half = size * 0.5f * s;
        out.push_back({widget, {box.toWindow(centre - half), box.toWindow(centre + half)}});
    }
    for (const auto& [parent, members] : columns) {
        // Three items take 3 * 120 - 24 = 336, so the first starts at (1080 - 336) / 2 = 372.
        const float height = static_cast<float>(members.size()) * (kColumnItem.y + kColumnGap) - kColumnGap;
        float top = (kReferenceLayout.y - height) * 0.5f;
        for (std::size_t index : members) {
            auto& laid = out[index];
            // Dividing by the box's scale brings the size back to reference units with the
            // widget's own scale kept. The slot keeps its full height, so a shrunken item does not
            // move its neighbours.
            const glm::vec2 half = laid.rect.size() * 0.5f / box.scale;
            const glm::vec2 centre{kReferenceLayout.x * 0.5f, top + kColumnItem.y * 0.5f};
            laid.rect = {box.toWindow(centre - half), box.toWindow(centre + half)};
            top += kColumnItem.y + kColumnGap;
        }
    }
    return out;
}

} // namespace sr
