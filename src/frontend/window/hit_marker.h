#pragma once
// The hit marker: four short strokes on the diagonals about the aim point,
// through the scope or over the crosshair, for a moment after a shot strikes
// a zombie; a head shot's reach farther, thicker, in a colour of their own.
#include <optional>

#include <glm/glm.hpp>

#include "frontend/window/window_overlay.h"
#include "platform/core/engine.h"
#include "platform/present/components.h"

struct ImDrawList;

namespace sr {

struct ShownMarker {
    Strike::Mark mark = Strike::Mark::None;
    float left = 0.0f; // 1 when just struck, down to 0 as it fades
};

// The newest strike's mark while it still shows, on the unscaled clock.
std::optional<ShownMarker> shownHitMarker(const Engine& engine);
// From how far to how far off the aim point the mark's strokes run, in window pixels.
glm::vec2 hitMarkerReach(const PresentedFrame& frame, Strike::Mark mark);
void drawHitMarker(ImDrawList* draw, const PresentedFrame& frame, const OverlayStyle& style, const ShownMarker& shown);

} // namespace sr
