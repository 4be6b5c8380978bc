/*
 * Picks the newest marked strike, works out how much of its showing time is left, and draws four
 * outlined strokes that fade with it. Sizes follow the window's height, so the marker keeps its
 * proportions at other resolutions.
 */
#include "frontend/window/hit_marker.h"

#include <imgui.h>

namespace sr {

namespace {
constexpr double kBodySeconds = 0.3, kHeadSeconds = 0.5;
constexpr float kInner = 0.02f, kBodyOuter = 0.04f, kHeadOuter = 0.06f; // of the window's height
constexpr float kDiagonal = 0.70710678f;

ImU32 faded(const glm::vec4& c, float left) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * left}); }
} // namespace

std::optional<ShownMarker> shownHitMarker(const Engine& engine) {
    const Strike* newest = nullptr;
    // Strikes without a mark are passed over, so they cannot hide an earlier hit; of two at the
    // same time, the first found stays.
    for (const auto* marks : engine.findBehaviours<StrikeMarks>())
        for (const auto& strike : marks->strikes())
            if (strike.mark != Strike::Mark::None && (!newest || strike.realTime > newest->realTime)) newest = &strike;
    if (!newest) return std::nullopt;
    const double lasts = newest->mark == Strike::Mark::Head ? kHeadSeconds : kBodySeconds;
    const double age = engine.clock().unscaledTime() - newest->realTime;
    // Only the newest mark counts, even once it has run out. A head hit at 0 s followed by a body
    // hit at 0.1 s shows nothing after 0.4 s, though the head mark alone would have lasted until
    // 0.5 s.
    if (age < 0.0 || age >= lasts) return std::nullopt;
    return ShownMarker{newest->mark, static_cast<float>(1.0 - age / lasts)};
}

glm::vec2 hitMarkerReach(const PresentedFrame& frame, Strike::Mark mark) {
    const float h = static_cast<float>(frame.size.y);
    // In a window 1000 pixels high, strokes run from 20 to 40 pixels for a body hit and from 20 to
    // 60 for a head hit.
    return {kInner * h, (mark == Strike::Mark::Head ? kHeadOuter : kBodyOuter) * h};
}

void drawHitMarker(ImDrawList* draw, const PresentedFrame& frame, const OverlayStyle& style, const ShownMarker& shown) {
    const bool head = shown.mark == Strike::Mark::Head;
    const glm::vec2 reach = hitMarkerReach(frame, shown.mark);
    const glm::vec2 c = frame.scope.centre();
    const float thick = std::max(2.0f, static_cast<float>(frame.size.y) * (head ? 0.007f : 0.004f));
    const ImU32 ink = faded(head ? style.headMarker : style.hitMarker, shown.left);
    const ImU32 edge = faded({0.0f, 0.0f, 0.0f, 0.8f}, shown.left); // seen against the sky too
    for (const glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        // Scaling (1, 1) by kDiagonal gives it length 1, so the reach is measured along the stroke
        // and not per axis.
        const glm::vec2 from = c + d * kDiagonal * reach.x, to = c + d * kDiagonal * reach.y;
        // The dark line goes first and is two pixels wider, leaving a one-pixel rim on each side
        // of the coloured one.
        draw->AddLine({from.x, from.y}, {to.x, to.y}, edge, thick + 2.0f);
        draw->AddLine({from.x, from.y}, {to.x, to.y}, ink, thick);
    }
}

} // namespace sr
