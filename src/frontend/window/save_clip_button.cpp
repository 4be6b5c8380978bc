#include "frontend/window/save_clip_button.h"

#include <algorithm>

#include <imgui.h>

namespace sr {

namespace {
constexpr float kGap = 0.1f; // of the Share button's width, between the two
constexpr float kLabelHeight = 0.45f; // of the button's height

bool onResultPanel(const SceneObject& object) {
    const SceneObject* panel = object.parent();
    return object.name() == "Share" && panel &&
           (panel->name() == "LevelCompletePannel" || panel->name() == "LevelFailedPannel");
}
} // namespace

std::optional<ScreenRect> saveClipPlace(const WidgetLayer& widgets) {
    for (const auto& laid : widgets.lastLayout())
        if (onResultPanel(laid.widget->object())) {
            const glm::vec2 step{laid.rect.size().x * (1.0f + kGap), 0.0f};
            return ScreenRect{laid.rect.min + step, laid.rect.max + step};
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
    ImGui::SetWindowFontScale(std::max(0.5f, size.y * kLabelHeight / ImGui::GetFont()->FontSize));
    const bool pressed = ImGui::Button("Save clip", {size.x, size.y});
    ImGui::End();
    ImGui::PopStyleVar();
    return pressed;
}

} // namespace sr
