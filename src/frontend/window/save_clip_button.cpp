#include "frontend/window/save_clip_button.h"

#include <algorithm>
#include <cfloat>

#include <imgui.h>

namespace sr {

namespace {
constexpr float kGap = 0.1f; // of the Share button's width, between the two
constexpr float kLabelHeight = 0.45f; // of the button's height
constexpr float kLabelWidth = 0.85f;  // of the button's width

bool onResultPanel(const SceneObject& object) {
    const SceneObject* panel = object.parent();
    return object.name() == "Share" && panel &&
           (panel->name() == "LevelCompletePannel" || panel->name() == "LevelFailedPannel");
}

// The right edge of the panel's widest line: the panel's frame is drawn
// round its widgets, so a button past it would hang over the border.
float panelRight(const WidgetLayer& widgets, const SceneObject& panel) {
    float right = -FLT_MAX;
    for (const auto& laid : widgets.lastLayout())
        if (laid.widget->object().parent() == &panel && laid.rect.size().x >= 1.0f)
            right = std::max(right, laid.rect.max.x);
    return right;
}
} // namespace

std::optional<ScreenRect> saveClipPlace(const WidgetLayer& widgets) {
    for (const auto& laid : widgets.lastLayout())
        if (onResultPanel(laid.widget->object())) {
            const float left = laid.rect.max.x + laid.rect.size().x * kGap;
            const float right = std::min(left + laid.rect.size().x, panelRight(widgets, *laid.widget->object().parent()));
            if (right <= left) return std::nullopt;
            return ScreenRect{{left, laid.rect.min.y}, {right, laid.rect.max.y}};
        }
    return std::nullopt;
}

bool drawSaveClipButton(const ScreenRect& place) {
    const glm::vec2 size = place.size();
    ImGui::SetNextWindowPos({place.min.x, place.min.y});
    ImGui::SetNextWindowSize({size.x, size.y});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##saveClip", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                            ImGuiWindowFlags_NoSavedSettings);
    const char* label = "Save clip";
    ImGui::SetWindowFontScale(1.0f); // the window keeps last frame's
    const float widthAtOne = ImGui::CalcTextSize(label).x;
    ImGui::SetWindowFontScale(std::max(0.5f, std::min(size.y * kLabelHeight / ImGui::GetFont()->FontSize,
                                                      size.x * kLabelWidth / widthAtOne)));
    const bool pressed = ImGui::Button(label, {size.x, size.y});
    ImGui::End();
    ImGui::PopStyleVar();
    return pressed;
}

} // namespace sr
