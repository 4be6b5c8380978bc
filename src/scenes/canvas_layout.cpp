/*
 * Walks a slash-separated path down from a canvas, one child name at a time, and writes the given
 * rectangle into the widget found there.
 */
#include "scenes/canvas_layout.h"

#include <algorithm>

#include "platform/present/components.h"

namespace sr {

namespace {

SceneObject* below(SceneObject& root, std::string_view path) {
    SceneObject* at = &root;
    std::size_t from = 0;
    while (at && from <= path.size()) {
        const auto to = std::min(path.find('/', from), path.size());
        SceneObject* next = nullptr;
        // The search does not stop at a match, so among children of the same name the last one
        // wins.
        for (auto* child : at->children())
            if (child->name() == path.substr(from, to - from)) next = child;
        at = next;
        // After the last name this is past the path's end, which stops the loop.
        from = to + 1;
    }
    return at;
}

} // namespace

bool place(SceneObject& canvas, const Placement& p) {
    SceneObject* object = below(canvas, p.path);
    auto* rect = object ? object->get<WidgetRect>() : nullptr;
    if (!rect) return false;
    rect->position = {p.x, p.y};
    rect->size = {p.width, p.height};
    return true;
}

void place(SceneObject& canvas, std::span<const Placement> layout) {
    for (const auto& p : layout) place(canvas, p);
}

} // namespace sr
