#pragma once
// What the window draws over the game: the scope's reticle and ring, and the
// crosshair while the game shows it.
#include "platform/core/engine.h"
#include "platform/window/presenter.h"

namespace sr {

struct OverlayStyle {
    glm::vec4 reticle{0.05f, 0.05f, 0.05f, 1.0f};
    glm::vec4 crosshair{1.0f, 1.0f, 1.0f, 0.85f};
};

void drawOverlay(Engine& engine, const PresentedFrame& frame, const OverlayStyle& style);

} // namespace sr
