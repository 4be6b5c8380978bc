#include "platform/window/widget_layer.h"

#include <cctype>

#include <SDL.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "platform/ui/button_widget.h"
#include "platform/ui/image_widget.h"
#include "platform/ui/input_field_widget.h"
#include "platform/ui/scroll_view_widget.h"
#include "platform/ui/slider_widget.h"
#include "platform/ui/text_widget.h"
#include "platform/window/window.h"

namespace sr {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kFontPixels = 44.0f; // at the reference layout

ImU32 colour(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }
ImVec2 im(glm::vec2 v) { return {v.x, v.y}; }

// A sprite name's own steady colour, so images tell apart without pictures.
glm::vec4 spriteColour(const std::string& sprite) {
    if (sprite.empty()) return {0.1f, 0.1f, 0.12f, 0.75f};
    unsigned h = 2166136261u;
    for (unsigned char c : sprite) h = (h ^ c) * 16777619u;
    return {0.3f + 0.5f * static_cast<float>(h & 0xff) / 255.0f, 0.3f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
            0.3f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f, 0.9f};
}

void centredText(ImDrawList* draw, const ScreenRect& rect, const std::string& text, ImU32 ink) {
    const ImVec2 size = ImGui::CalcTextSize(text.c_str(), nullptr, false, rect.size().x);
    const glm::vec2 at = rect.centre() - glm::vec2(size.x, size.y) * 0.5f;
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 2, at.y + 2}, IM_COL32(0, 0, 0, 160), text.c_str(),
                  nullptr, rect.size().x);
    draw->AddText(ImGui::GetFont(), ImGui::GetFontSize(), im(at), ink, text.c_str(), nullptr, rect.size().x);
}

std::string words(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    for (const char* tail : {" Button", " Btn", " Ref"})
        if (out.size() > std::string(tail).size() && out.ends_with(tail)) out.resize(out.size() - std::string(tail).size());
    return out;
}

} // namespace

std::string buttonCaption(const SceneObject& button) {
    if (auto* text = button.getInChildren<TextWidget>(); text && !text->text.empty()) return text->text;
    return words(button.name());
}

WidgetLayer::WidgetLayer(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the widget library's own is kept on disk
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    if (SDL_RWops* probe = SDL_RWFromFile(kFontFile, "rb")) {
        SDL_RWclose(probe);
        font_ = io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.FrameRounding = 10.0f;
    style.Colors[ImGuiCol_Button] = {0.12f, 0.14f, 0.16f, 0.85f};
    style.Colors[ImGuiCol_ButtonHovered] = {0.85f, 0.55f, 0.1f, 0.9f};
    style.Colors[ImGuiCol_ButtonActive] = {1.0f, 0.7f, 0.2f, 1.0f};
    ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

WidgetLayer::~WidgetLayer() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void WidgetLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }
bool WidgetLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool WidgetLayer::wantsKeyboard() const { return ImGui::GetIO().WantTextInput; }

void WidgetLayer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void WidgetLayer::drawWorldBars(Engine& engine, const View& view, glm::vec2 windowSize, const ScreenRect* scope) {
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float scale = Letterbox::fit(windowSize).scale;
    for (const auto& object : engine.objects()) {
        if (object->isDestroyed() || !object->activeInHierarchy() || !inWorld(*object)) continue;
        auto* slider = object->get<SliderWidget>();
        glm::vec2 at;
        if (!slider || !view.project(object->position(), windowSize, at)) continue;
        if (scope && glm::length(at - scope->centre()) > scope->size().x * 0.5f) continue;
        const float distance = glm::length(object->position() - view.position);
        const float width = std::clamp(60.0f * 40.0f / std::max(distance, 1.0f), 12.0f, 160.0f) * scale *
                            (60.0f / view.fieldOfView);
        const float span = slider->maxValue() - slider->minValue();
        const float fill = span > 0 ? (slider->value() - slider->minValue()) / span : 0.0f;
        const glm::vec2 min = at - glm::vec2(width * 0.5f, 0), max = at + glm::vec2(width * 0.5f, width * 0.12f);
        draw->AddRectFilled(im(min), im(max), IM_COL32(20, 20, 20, 200));
        draw->AddRectFilled(im(min), {min.x + (max.x - min.x) * fill, max.y}, IM_COL32(200, 40, 30, 230));
    }
}

void WidgetLayer::drawWidgets(Engine& engine, const View& view, const WidgetStyle& style, const ScreenRect* scope) {
    const glm::vec2 windowSize = window_.drawableSize();
    const Letterbox box = Letterbox::fit(windowSize);
    ImGui::GetIO().FontGlobalScale = font_ ? box.scale : box.scale * 2.5f;
    drawWorldBars(engine, view, windowSize, scope);

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(im(windowSize));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImU32 ink = IM_COL32(245, 245, 240, 255);
    layout_ = layOutWidgets(engine, box, style.mirrored);
    for (const auto& [widget, rect] : layout_) {
        if (rect.size().x < 1.0f || rect.size().y < 1.0f) continue; // popped away
        SceneObject& object = widget->object();
        ImGui::PushID(widget);
        ImGui::SetCursorScreenPos(im(rect.min));
        if (auto* button = dynamic_cast<ButtonWidget*>(widget)) {
            ImGui::BeginDisabled(!button->clickable);
            if (ImGui::Button(buttonCaption(object).c_str(), im(rect.size()))) {
                Ref<ButtonWidget> pressed(*button);
                engine.post([pressed] {
                    if (auto* b = pressed.tryGet()) b->click();
                });
            }
            ImGui::SetItemAllowOverlap(); // a panel's button, made later, takes the press over a screen's
            ImGui::EndDisabled();
        } else if (auto* text = dynamic_cast<TextWidget*>(widget)) {
            centredText(draw, rect, text->text, ink);
        } else if (auto* image = dynamic_cast<ImageWidget*>(widget)) {
            const glm::vec4 c = spriteColour(image->shownSprite());
            draw->AddRectFilled(im(rect.min), im(rect.max), colour(c * glm::vec4(0.35f, 0.35f, 0.35f, 1.0f)), 6.0f);
            draw->AddRectFilled(im(rect.min), {rect.min.x + rect.size().x * image->fillAmount(), rect.max.y}, colour(c), 6.0f);
        } else if (auto* field = dynamic_cast<InputFieldWidget*>(widget)) {
            std::string typed = field->text();
            ImGui::SetNextItemWidth(rect.size().x);
            if (ImGui::InputText("##field", &typed)) field->setText(typed);
        } else if (auto* slider = dynamic_cast<SliderWidget*>(widget)) {
            float value = slider->value();
            ImGui::SetNextItemWidth(rect.size().x);
            if (ImGui::SliderFloat("##slider", &value, slider->minValue(), slider->maxValue(), "")) slider->setValue(value);
        } else if (auto* scroll = dynamic_cast<ScrollViewWidget*>(widget)) {
            draw->AddRect(im(rect.min), im(rect.max), IM_COL32(255, 255, 255, 90), 6.0f, 0, 2.0f);
            const float y = rect.min.y + (1.0f - scroll->normalizedPosition().y) * rect.size().y;
            draw->AddRectFilled({rect.max.x - 10, y - 20}, {rect.max.x - 2, y + 20}, colour(style.accent), 4.0f);
        }
        ImGui::PopID();
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

void WidgetLayer::render() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    drawCalls_ = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

} // namespace sr
