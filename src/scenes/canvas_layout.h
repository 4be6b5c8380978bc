#pragma once
// Placing a screen's widgets on the 1920 x 1080 reference layout.
#include <span>
#include <string_view>

#include "platform/core/scene_object.h"

namespace sr {

struct Placement {
    std::string_view path; // below the canvas, '/' between names
    float x, y, width, height;
};

// Whether the path reached a widget; the others are left where they are, so a
// layout table may name a widget that a screen builds only sometimes.
bool place(SceneObject& canvas, const Placement& placement);
void place(SceneObject& canvas, std::span<const Placement> layout);

} // namespace sr
