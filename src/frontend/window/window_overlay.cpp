/*
 * Draws the flat layer over a presented frame with ImGui, so it must run inside an open ImGui
 * frame. drawOverlay chooses what is shown: a full-screen advert alone, captions alone during a
 * cut-away, or the aiming marks, captions, notice and banner. Most shapes go into one foreground
 * list, where later calls paint over earlier ones, so the order of calls is the stacking order.
 * The zoom label's text and place are computed by functions of their own, so a check can look
 * where the drawing put it.
 */
#include "frontend/window/window_overlay.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "frontend/window/hit_marker.h"
#include "platform/ads/ad_network.h"
#include "platform/present/components.h"
#include "platform/replay/replay.h"

namespace sr {

namespace {
ImU32 colour(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// A line of odd width on pixel centres, so it draws sharp instead of
// smeared over two rows.
float sharp(float at) { return std::floor(at) + 0.5f; }

void drawReticle(ImDrawList* draw, const PresentedFrame& frame, const OverlayStyle& style) {
    const glm::vec2 c{sharp(frame.scope.centre().x), sharp(frame.scope.centre().y)};
    const float r = frame.scope.size().x * 0.5f;
    const ImU32 ink = colour(style.reticle);
    // The width is always odd, to suit the half-pixel centre: a radius of 300 gives 3, 400 gives 5
    // and 500 gives 7.
    const float thick = std::max(3.0f, 2.0f * std::floor(r * 0.006f) + 1.0f);
    // Zero segments lets ImGui choose how finely to divide the circle. The stroke is centred on
    // the radius, so the ring reaches out to 1.02 of it.
    draw->AddCircle({c.x, c.y}, r, IM_COL32(0, 0, 0, 255), 0, r * 0.04f);
    // The four thick bars stop at 8% of the radius from the centre, and the thin cross drawn after
    // them carries on through the gap.
    draw->AddLine({c.x - r, c.y}, {c.x - r * 0.08f, c.y}, ink, thick);
    draw->AddLine({c.x + r * 0.08f, c.y}, {c.x + r, c.y}, ink, thick);
    draw->AddLine({c.x, c.y - r}, {c.x, c.y - r * 0.08f}, ink, thick);
    draw->AddLine({c.x, c.y + r * 0.08f}, {c.x, c.y + r}, ink, thick);
    draw->AddLine({c.x - r * 0.3f, c.y}, {c.x + r * 0.3f, c.y}, ink, 1.0f);
    draw->AddLine({c.x, c.y - r * 0.3f}, {c.x, c.y + r * 0.3f}, ink, 1.0f);
    for (int mark = 1; mark <= 3; ++mark) {
        // With a radius of 300 the marks lie 30, 60 and 90 pixels below the centre, each snapped
        // again to a pixel centre.
        const float y = sharp(c.y + r * 0.1f * static_cast<float>(mark));
        draw->AddLine({c.x - r * 0.03f, y}, {c.x + r * 0.03f, y}, ink, 1.0f);
    }
    draw->AddCircleFilled({c.x, c.y}, std::max(1.5f, r * 0.006f), colour(style.aimPoint));
    const ScreenRect label = scopeZoomLabelPlace(frame);
    // The rectangle's height is the font size it was measured with, so the text fills the place
    // exactly.
    draw->AddText(ImGui::GetFont(), label.size().y, {label.min.x, label.min.y}, IM_COL32(235, 235, 235, 255),
                  scopeZoomLabel(frame).c_str());
}

void drawCrosshair(ImDrawList* draw, const PresentedFrame& frame, const OverlayStyle& style) {
    const glm::vec2 c = glm::vec2(frame.size) * 0.5f;
    // The arms scale with the window's height: at 1080 they reach 21.6 pixels out and leave a gap
    // of about 7.6 around the centre.
    const float r = static_cast<float>(frame.size.y) * 0.02f;
    const ImU32 ink = colour(style.crosshair);
    draw->AddLine({c.x - r, c.y}, {c.x - r * 0.35f, c.y}, ink, 2.0f);
    draw->AddLine({c.x + r * 0.35f, c.y}, {c.x + r, c.y}, ink, 2.0f);
    draw->AddLine({c.x, c.y - r}, {c.x, c.y - r * 0.35f}, ink, 2.0f);
    draw->AddLine({c.x, c.y + r * 0.35f}, {c.x, c.y + r}, ink, 2.0f);
}


void drawCaptions(ImDrawList* draw, const PresentedFrame& frame, const std::deque<std::string>& captions) {
    float y = static_cast<float>(frame.size.y) * 0.8f;
    for (const auto& line : captions) {
        const ImVec2 size = ImGui::CalcTextSize(line.c_str());
        const float x = (static_cast<float>(frame.size.x) - size.x) * 0.5f;
        draw->AddRectFilled({x - 8, y - 4}, {x + size.x + 8, y + size.y + 4}, IM_COL32(0, 0, 0, 170), 4.0f);
        draw->AddText({x, y}, IM_COL32(255, 255, 255, 255), line.c_str());
        // Each box is padded by 4 above and below, so a step of 10 leaves 2 pixels between
        // neighbouring boxes.
        y += size.y + 10;
    }
}

void drawNotice(ImDrawList* draw, const PresentedFrame& frame, const std::string& notice) {
    // An empty text still has a line's height, so without this return a small empty box would be
    // drawn.
    if (notice.empty()) return;
    const ImVec2 size = ImGui::CalcTextSize(notice.c_str());
    const float x = (static_cast<float>(frame.size.x) - size.x) * 0.5f;
    const float y = static_cast<float>(frame.size.y) * 0.12f;
    draw->AddRectFilled({x - 12, y - 8}, {x + size.x + 12, y + size.y + 8}, IM_COL32(20, 30, 45, 230), 6.0f);
    draw->AddText({x, y}, IM_COL32(255, 255, 255, 255), notice.c_str());
}

bool crosshairShown(const Engine& engine) {
    for (const auto* flags : engine.findBehaviours<HudFlags>())
        if (flags->crosshair) return true;
    return false;
}

// The banner is a strip along the top; a full-screen advert or a banner's
// page covers everything, in a window of its own on top, so the screen under
// it takes no clicks, and its close button ends it early.
void drawAdverts(Engine& engine, const PresentedFrame& frame) {
    const glm::vec2 size = frame.size;
    AdNetwork& network = engine.service<AdNetwork>();
    for (const auto& ad : network.onScreen()) {
        // Once a banner has been followed to its page it is handled as a full-screen advert.
        const bool banner = ad.kind == AdKind::Banner && !ad.clickThrough;
        const glm::vec2 max = banner ? glm::vec2(size.x, size.y * 0.1f) : size;
        const std::string text = ad.clickThrough ? "The advertiser's page" : std::string("Advert (") + adKindName(ad.kind) + ")";
        ImDrawList* draw = ImGui::GetForegroundDrawList();
        if (!banner) {
            ImGui::SetNextWindowPos({0, 0});
            ImGui::SetNextWindowSize({size.x, size.y});
            ImGui::Begin(("##advert" + std::to_string(ad.id)).c_str(), nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings);
            // The foreground list is painted over all windows and would hide the close button, so
            // a full-screen advert draws into its window's own list.
            draw = ImGui::GetWindowDrawList();
        }
        draw->AddRectFilled({0, 0}, {max.x, max.y}, banner ? IM_COL32(40, 40, 60, 235) : IM_COL32(25, 25, 35, 255));
        const ImVec2 extent = ImGui::CalcTextSize(text.c_str());
        const glm::vec2 at = max * 0.5f - glm::vec2(extent.x, extent.y) * 0.5f;
        draw->AddText({at.x, at.y}, IM_COL32(230, 230, 240, 255), text.c_str());
        // A banner opened no window, so it must not reach the End below.
        if (banner) continue;
        const ScreenRect close = advertCloseButton(size);
        ImGui::SetCursorScreenPos({close.min.x, close.min.y});
        if (ImGui::Button("X##close", {close.size().x, close.size().y}))
            engine.betweenFrames([&engine, &network, id = ad.id] {
                ReportedInput input(engine, InputKind::AdvertClose, static_cast<int>(id));
                network.endShow(id);
            });
        ImGui::End();
    }
}
} // namespace

std::string scopeZoomLabel(const PresentedFrame& frame) {
    // Magnification is the ratio of the half-angle tangents: a view of 6 degrees gives 0.5774 /
    // 0.0524, about 11, written "11x", and one of 20 degrees gives "3.3x". The format is chosen
    // before rounding, so 9.97 reads "10.0x".
    const float times = std::tan(glm::radians(kEyeFieldOfView) * 0.5f) / std::tan(glm::radians(frame.view.fieldOfView) * 0.5f);
    char text[16];
    std::snprintf(text, sizeof text, times < 10.0f ? "%.1fx" : "%.0fx", static_cast<double>(times));
    return text;
}

ScreenRect scopeZoomLabelPlace(const PresentedFrame& frame) {
    const float r = frame.scope.size().x * 0.5f;
    const float size = r * 0.14f;
    // The direction is about one unit long, so the label's corner lies 1.06 radii out, past the
    // ring's outer edge. At radius 300 that is about 245 right and 204 down, with text 42 high.
    const glm::vec2 at = frame.scope.centre() + r * 1.06f * glm::vec2(0.77f, 0.64f); // on the mask, low right of the lens
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, 0.0f, scopeZoomLabel(frame).c_str());
    return {at, at + glm::vec2(extent.x, size)};
}

ScreenRect advertCloseButton(glm::vec2 windowSize) {
    const float side = std::max(32.0f, windowSize.y * 0.08f);
    // The button keeps a quarter of its side free to the right and above. In a 1920 by 1080 window
    // the side is 86.4 and the corner is at 1812, 21.6; below a height of 400 the side stays 32.
    const glm::vec2 min{windowSize.x - side * 1.25f, side * 0.25f};
    return {min, min + glm::vec2(side)};
}

OverlayStyle OverlayStyle::colourBlindSafe() {
    // Crosshair and hit marker keep the default colours; only the three set below differ.
    OverlayStyle style;
    style.reticle = {0.95f, 0.95f, 0.95f, 1.0f};
    style.aimPoint = {0.94f, 0.89f, 0.26f, 1.0f}; // yellow: seen alike with every kind of colour vision
    style.headMarker = style.aimPoint;
    return style;
}

void drawOverlay(Engine& engine, const PresentedFrame& frame, const OverlayStyle& style,
                 const std::deque<std::string>& captions, const std::string& notice) {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    if (engine.service<AdNetwork>().fullScreenShowing()) {
        drawAdverts(engine, frame);
        return;
    }
    // This return also skips the notice and any banner.
    if (frame.cutAway) {
        drawCaptions(draw, frame, captions);
        return;
    }
    const bool crosshair = !frame.scoped && !frame.panelShown && crosshairShown(engine);
    if (frame.scoped) drawReticle(draw, frame, style);
    if (crosshair) drawCrosshair(draw, frame, style);
    // The hit marker needs an aiming mark to sit on, so it is left out when neither scope nor
    // crosshair is drawn.
    if (frame.scoped || crosshair)
        if (const auto marker = shownHitMarker(engine)) drawHitMarker(draw, frame, style, *marker);
    drawCaptions(draw, frame, captions);
    drawNotice(draw, frame, notice);
    drawAdverts(engine, frame);
}

} // namespace sr
