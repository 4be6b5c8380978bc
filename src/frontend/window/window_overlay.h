#pragma once
// What the window draws over the game: the scope's reticle and ring, the
// crosshair while the game shows it, the hit marker, and captions. The
// reticle's lines fall on pixel centres, so they draw sharp.
#include <deque>
#include <string>

#include "platform/core/engine.h"
#include "platform/window/presenter.h"

namespace sr {

struct OverlayStyle {
    glm::vec4 reticle{0.05f, 0.05f, 0.05f, 1.0f};
    glm::vec4 aimPoint{0.9f, 0.1f, 0.1f, 1.0f};
    glm::vec4 crosshair{1.0f, 1.0f, 1.0f, 0.85f};
    glm::vec4 hitMarker{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 headMarker{0.95f, 0.12f, 0.08f, 1.0f};

    // Reticle lines and aim point that read for every kind of colour vision.
    static OverlayStyle colourBlindSafe();
};

// Captions are written low in the middle, newest last; a notice (empty for
// none) sits at the top in the middle. Adverts the ad
// network has on screen cover everything: the banner as a strip along the
// top, the others (and a tapped banner's page) the whole window until the
// network takes them off or their close button is pressed.
// Where a full-screen advert's close button sits in a window of that size.
ScreenRect advertCloseButton(glm::vec2 windowSize);

// The scope's magnification against the unscoped eye, as its label reads
// ("11x"), and where the label sits: on the mask low right of the lens.
inline constexpr float kEyeFieldOfView = 60.0f;
std::string scopeZoomLabel(const PresentedFrame& frame);
ScreenRect scopeZoomLabelPlace(const PresentedFrame& frame);

void drawOverlay(Engine& engine, const PresentedFrame& frame, const OverlayStyle& style,
                 const std::deque<std::string>& captions, const std::string& notice);

} // namespace sr
