/*
 * Draws the game's widgets with ImGui over the finished scene and turns presses and edits into
 * work posted to the engine. A frame runs from beginFrame through drawWidgets to render, and
 * nothing reaches the window before render. Health bars in the world come first, tested against
 * the scene's depth, then the laid-out screen widgets, then the shown panels in the order they
 * opened. The layout, labels, bars and panel order are kept in members, and the panel order
 * carries over from frame to frame.
 */
#include "platform/window/widget_layer.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <optional>

#include <GL/gl.h>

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
    // A 32-bit FNV-1a hash: it depends on the name's bytes alone, so a sprite keeps its colour
    // from run to run.
    unsigned h = 2166136261u;
    for (unsigned char c : sprite) h = (h ^ c) * 16777619u;
    // The low three bytes each map to 0.3 to 0.8, so no sprite comes out near black or white.
    return {0.3f + 0.5f * static_cast<float>(h & 0xff) / 255.0f, 0.3f + 0.5f * static_cast<float>((h >> 8) & 0xff) / 255.0f,
            0.3f + 0.5f * static_cast<float>((h >> 16) & 0xff) / 255.0f, 0.9f};
}

// The shown overlay panel a widget belongs to, if any.
SceneObject* panelOf(SceneObject& object) {
    // Starts at the object itself, so a panel's own widget belongs to it; with nested panels the
    // nearest one wins.
    for (SceneObject* o = &object; o; o = o->parent())
        if (o->get<OverlayPanel>()) return o;
    return nullptr;
}

// Texts an input field shows for itself: its typed text and its placeholder.
bool shownByAField(const SceneObject& object, const std::vector<LaidOutWidget>& layout) {
    // Drawn as labels too, these texts would appear twice, once from the field and once on their
    // own.
    for (const auto& laid : layout)
        if (auto* field = dynamic_cast<InputFieldWidget*>(laid.widget))
            if (field->placeholder.tryGet() == &object ||
                (field->textComponent && &field->textComponent->object() == &object))
                return true;
    return false;
}

bool isCloseBox(const std::string& name) { return name == "Cross" || name.starts_with("Close"); }

constexpr float kLabelRoom = 0.88f;   // of a rectangle a label may fill
constexpr float kSmallestLine = 0.6f; // of the font size; smaller than this, a label wraps instead

// Makes a caption from an object's name: a space goes before each capital that follows a character
// other than a capital, the first letter is raised and a closing tail is cut. "playAgainButton"
// becomes "Play Again Button" and then "Play Again", while the capitals of "HUD" stay together.
std::string words(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(name[i - 1])))
            out += ' ';
        out += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    // Each tail is tried once, in this order: "PlayButtonRef" loses only " Ref" and stays "Play
    // Button".
    for (const char* tail : {" Button", " Btn", " Ref"})
        if (out.size() > std::string(tail).size() && out.ends_with(tail)) out.resize(out.size() - std::string(tail).size());
    return out;
}

} // namespace

// A non-empty text below the button wins, then the X of a close box, then the words of its name.
std::string buttonCaption(const SceneObject& button) {
    if (auto* text = button.getInChildren<TextWidget>(); text && !text->text.empty()) return text->text;
    if (isCloseBox(button.name())) return "X";
    return words(button.name());
}

// Labels shrink to fit their rectangle; one that would shrink too far wraps
// at its words and shrinks only as far as the lines need.
void WidgetLayer::drawLabel(const SceneObject& object, const ScreenRect& rect, const std::string& text, bool shadowed,
                            float scale) {
    if (text.empty()) return;
    ImFont* font = ImGui::GetFont();
    const float full = ImGui::GetFontSize() * scale;
    const glm::vec2 room = rect.size() * kLabelRoom;
    const ImVec2 line = font->CalcTextSizeA(full, FLT_MAX, 0.0f, text.c_str());
    float size = full * std::min({1.0f, room.x / std::max(line.x, 1.0f), room.y / std::max(line.y, 1.0f)});
    float wrap = 0.0f;
    if (size < full * kSmallestLine && text.find(' ') != std::string::npos) {
        // Goes down in steps of 8 percent from the full size and takes the first that fits when
        // wrapped. If none above the one-line size fits, the label stays on one line at that size.
        for (float tried = full; tried > size; tried *= 0.92f) {
            const ImVec2 wrapped = font->CalcTextSizeA(tried, FLT_MAX, room.x, text.c_str());
            if (wrapped.x <= room.x && wrapped.y <= room.y) {
                size = tried;
                wrap = room.x;
                break;
            }
        }
    }
    // Measured again at the size and wrap chosen, since centring needs the final extent.
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    const glm::vec2 at = rect.centre() - glm::vec2(extent.x, extent.y) * 0.5f;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    if (shadowed)
        draw->AddText(font, size, {at.x + 2, at.y + 2}, ImGui::GetColorU32(ImVec4(0, 0, 0, 0.6f)), text.c_str(), nullptr, wrap);
    draw->AddText(font, size, im(at), ImGui::GetColorU32(ImVec4(0.96f, 0.96f, 0.94f, 1.0f)), text.c_str(), nullptr, wrap);
    labels_.push_back({&object, text, {extent.x, extent.y}, rect});
}

WidgetLayer::WidgetLayer(Window& window) : window_(window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing of the widget library's own is kept on disk
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Tried first because ImGui asserts on a font file it cannot open. Without the file font_ is
    // not set here, and drawWidgets enlarges ImGui's built-in font instead.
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
    // The backends attach to the current ImGui context, so it must exist by now, and the window's
    // GL context must be ready.
    ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

WidgetLayer::~WidgetLayer() {
    // In the reverse order of the constructor: the backends still need the context while they shut
    // down.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void WidgetLayer::processEvent(const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); }
bool WidgetLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool WidgetLayer::wantsKeyboard() const { return ImGui::GetIO().WantTextInput; }

// The backends go first: they supply the window size, the time and the input that ImGui::NewFrame
// reads.
void WidgetLayer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

namespace {
constexpr std::size_t kSinglePixelReads = 64; // beyond this many bars one read of the whole depth picture is cheaper

// The shape a health bar hangs below: its centre and the half of its largest extent.
std::optional<std::pair<glm::vec3, float>> barOwner(const SceneObject& bar) {
    // Begins at the parent, so a mesh on the bar itself does not count, and stops at the nearest
    // ancestor that has one.
    for (const SceneObject* o = bar.parent(); o; o = o->parent())
        if (const auto* mesh = o->get<Mesh>()) {
            // Half the largest scaled side serves as a radius, so the shape's front can be
            // estimated whichever way it is turned.
            const glm::vec3 extent = mesh->size * o->lossyScale();
            return std::pair{o->transformPoint(mesh->offset), 0.5f * std::max({extent.x, extent.y, extent.z})};
        }
    return std::nullopt;
}

// Distance along the view's axis for a value of the depth picture.
float eyeDepth(const View& view, float depth) {
    // Undoes the perspective projection: a depth of 0 gives the near plane's distance and 1 the
    // far plane's.
    const float ndc = 2.0f * depth - 1.0f, n = view.nearPlane, f = view.farPlane;
    return 2.0f * n * f / (f + n - ndc * (f - n));
}

// The depth drawn at window pixels (y down), read once after the scene.
class DepthPicture {
public:
    DepthPicture(glm::ivec2 size, std::size_t reads) : size_(size) {
        // With few reads whole_ stays empty, which is how at knows to fetch its pixel singly.
        if (reads <= kSinglePixelReads) return;
        whole_.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
        glReadPixels(0, 0, size.x, size.y, GL_DEPTH_COMPONENT, GL_FLOAT, whole_.data());
    }
    float at(glm::ivec2 p) const {
        // GL counts rows from the bottom: y = 0 is row size.y - 1. The point must lie inside the
        // window, as nothing here checks it.
        const int row = size_.y - 1 - p.y;
        if (!whole_.empty()) return whole_[static_cast<std::size_t>(row) * static_cast<std::size_t>(size_.x) + static_cast<std::size_t>(p.x)];
        float depth = 1.0f;
        glReadPixels(p.x, row, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }

private:
    glm::ivec2 size_;
    std::vector<float> whole_;
};
} // namespace

// A bar shows only where its shape does: nothing drawn nearer than the
// shape's front at the shape's centre, so a wall hides a zombie's bar too.
void WidgetLayer::drawWorldBars(Engine& engine, const View& view, glm::vec2 windowSize, const ScreenRect* scope) {
    struct Candidate {
        SliderWidget* slider;
        glm::vec2 at;
        glm::vec2 centreAt;
        float nearest; // the shape's front, along the view's axis
    };
    std::vector<Candidate> candidates;
    for (const auto& object : engine.objects()) {
        // Only bars placed in the world are handled here; screen sliders go through drawWidget.
        if (object->isDestroyed() || !object->activeInHierarchy() || !inWorld(*object)) continue;
        auto* slider = object->get<SliderWidget>();
        glm::vec2 at, centreAt;
        if (!slider || !view.project(object->position(), windowSize, at)) continue;
        // The scope's rectangle bounds a circle, so half its width is the radius; bars outside the
        // glass are dropped.
        if (scope && glm::length(at - scope->centre()) > scope->size().x * 0.5f) continue;
        const auto owner = barOwner(*object);
        if (!owner || !view.project(owner->first, windowSize, centreAt)) continue;
        // The depth is read at the shape's centre, so that point must be on the window even if the
        // bar itself is.
        if (centreAt.x < 0 || centreAt.y < 0 || centreAt.x >= windowSize.x || centreAt.y >= windowSize.y) continue;
        // The camera looks along its negative z axis, hence the sign.
        const float depth = -(view.view * glm::vec4(owner->first, 1.0f)).z;
        candidates.push_back({slider, at, centreAt, depth - owner->second});
    }
    // Emptied before the early return, so a frame without candidates does not keep the last
    // frame's bars.
    bars_.clear();
    if (candidates.empty()) return;
    const DepthPicture depths(glm::ivec2(windowSize), candidates.size());
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    const float scale = Letterbox::fit(windowSize).scale;
    for (const auto& c : candidates) {
        // A shape 20 away with a radius of 0.9 has its front at 19.1: a wall at 10 hides the bar,
        // but the shape's own surface at 19.5 does not.
        if (eyeDepth(view, depths.at(glm::ivec2(c.centreAt))) < c.nearest) continue; // hidden behind something
        bars_.push_back(&c.slider->object());
        const float distance = glm::length(c.slider->object().position() - view.position);
        // as big as a zombie that near looks, within bounds even through the scope
        const float width =
            std::clamp(60.0f * 40.0f / std::max(distance, 1.0f) * (60.0f / view.fieldOfView), 12.0f, 160.0f) * scale;
        const float span = c.slider->maxValue() - c.slider->minValue();
        // A slider with no range shows an empty bar instead of dividing by zero.
        const float fill = span > 0 ? (c.slider->value() - c.slider->minValue()) / span : 0.0f;
        const glm::vec2 min = c.at - glm::vec2(width * 0.5f, 0), max = c.at + glm::vec2(width * 0.5f, width * 0.12f);
        draw->AddRectFilled(im(min), im(max), IM_COL32(20, 20, 20, 200));
        draw->AddRectFilled(im(min), {min.x + (max.x - min.x) * fill, max.y}, IM_COL32(200, 40, 30, 230));
    }
}

// Draws one laid-out widget according to its type. ImGui handles the pointer and keyboard, but a
// change is never applied here: it is posted with betweenFrames and a Ref that is checked again
// when the work runs, as the widget may be gone by then. With live false the widget is still drawn
// but takes no input.
void WidgetLayer::drawWidget(Engine& engine, const LaidOutWidget& laid, const WidgetStyle& style, bool live) {
    const auto& [widget, rect] = laid;
    if (rect.size().x < 1.0f || rect.size().y < 1.0f) return; // popped away
    SceneObject& object = widget->object();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The ImGui labels below are the same for every widget of a kind, so the widget's address
    // tells them apart.
    ImGui::PushID(widget);
    ImGui::BeginDisabled(!live || !interactive);
    ImGui::SetCursorScreenPos(im(rect.min));
    if (auto* button = dynamic_cast<ButtonWidget*>(widget)) {
        // Nested in the outer disabling: a button needs both a live layer and its own clickable.
        ImGui::BeginDisabled(!button->clickable);
        if (ImGui::Button("##button", im(rect.size()))) {
            Ref<ButtonWidget> pressed(*button);
            engine.betweenFrames([pressed] {
                if (auto* b = pressed.tryGet()) b->click();
            });
        }
        ImGui::SetItemAllowOverlap(); // a later widget over this one takes the press
        drawLabel(object, rect, buttonCaption(object), false, 1.0f);
        ImGui::EndDisabled();
    } else if (auto* text = dynamic_cast<TextWidget*>(widget)) {
        if (!shownByAField(object, layout_)) drawLabel(object, rect, text->text, true, text->scale);
    } else if (auto* image = dynamic_cast<ImageWidget*>(widget)) {
        const glm::vec4 c = spriteColour(image->shownSprite());
        // A dimmed picture of the full size lies under the bright filled part: at a fill of 0.25 a
        // 200 pixel wide image is bright over its left 50.
        draw->AddRectFilled(im(rect.min), im(rect.max), colour(c * glm::vec4(0.35f, 0.35f, 0.35f, 1.0f)), 6.0f);
        draw->AddRectFilled(im(rect.min), {rect.min.x + rect.size().x * image->fillAmount(), rect.max.y}, colour(c), 6.0f);
    } else if (auto* field = dynamic_cast<InputFieldWidget*>(widget)) {
        // ImGui edits this copy; the field itself changes only once the posted work runs.
        std::string typed = field->text();
        const auto* hint = field->placeholder ? field->placeholder->get<TextWidget>() : nullptr;
        ImGui::SetNextItemWidth(rect.size().x);
        // ImGui makes a field as high as its font plus twice the padding, so this stretches it to
        // the rectangle: 80 high with a 44 pixel font needs 18 above and below.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {12.0f, std::max(0.0f, (rect.size().y - ImGui::GetFontSize()) * 0.5f)});
        if (ImGui::InputTextWithHint("##field", hint ? hint->text.c_str() : "", &typed))
            engine.betweenFrames([f = Ref<InputFieldWidget>(*field), typed] {
                if (auto* live = f.tryGet()) live->setText(typed);
            });
        ImGui::PopStyleVar();
    } else if (auto* slider = dynamic_cast<SliderWidget*>(widget)) {
        float value = slider->value();
        ImGui::SetNextItemWidth(rect.size().x);
        if (ImGui::SliderFloat("##slider", &value, slider->minValue(), slider->maxValue(), ""))
            engine.betweenFrames([s = Ref<SliderWidget>(*slider), value] {
                if (auto* live = s.tryGet()) live->setValue(value);
            });
    } else if (auto* scroll = dynamic_cast<ScrollViewWidget*>(widget)) {
        draw->AddRect(im(rect.min), im(rect.max), IM_COL32(255, 255, 255, 90), 6.0f, 0, 2.0f);
        // A normalized position of 1 is the top and 0 the bottom, while window y grows downwards,
        // so it is turned round for the marker.
        const float y = rect.min.y + (1.0f - scroll->normalizedPosition().y) * rect.size().y;
        draw->AddRectFilled({rect.max.x - 10, y - 20}, {rect.max.x - 2, y + 20}, colour(style.accent), 4.0f);
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

// Lays out and draws the frame's widgets into one borderless window over the whole screen. Widgets
// outside panels go first, then each open panel over a darkened screen, so later drawing covers
// earlier. It must run between beginFrame and render, with the scene's depth still in the buffer
// for the bars.
void WidgetLayer::drawWidgets(Engine& engine, const View& view, const WidgetStyle& style, const ScreenRect* scope) {
    const glm::vec2 windowSize = window_.drawableSize();
    const Letterbox box = Letterbox::fit(windowSize);
    // The loaded font is sized for the reference layout and needs only the letterbox's scale;
    // ImGui's built-in font is much smaller, hence the extra factor.
    ImGui::GetIO().FontGlobalScale = font_ ? box.scale : box.scale * 2.5f;
    drawWorldBars(engine, view, windowSize, scope);

    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(im(windowSize));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    ImGui::Begin("##screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing);
    // Kept in a member because drawWidget searches the whole layout for the fields that show their
    // own texts.
    layout_ = layOutWidgets(engine, box, style.mirrored);
    labels_.clear();
    // Shown panels stand over the screen in the order they were opened; only
    // the topmost takes the pointer, so nothing under it can be pressed.
    std::vector<SceneObject*> shown;
    for (const auto& laid : layout_)
        if (SceneObject* panel = panelOf(laid.widget->object()); panel && std::ranges::find(shown, panel) == shown.end())
            shown.push_back(panel);
    // Panels destroyed or no longer shown are forgotten, so one that is opened again joins at the
    // end and stands on top.
    std::erase_if(panelOrder_, [&](const Ref<SceneObject>& p) { return !p || std::ranges::find(shown, p.tryGet()) == shown.end(); });
    for (SceneObject* panel : shown)
        if (std::ranges::find_if(panelOrder_, [&](const Ref<SceneObject>& p) { return p.tryGet() == panel; }) == panelOrder_.end())
            panelOrder_.emplace_back(*panel);
    std::vector<const SceneObject*> panels;
    // None of these is null: the step above removed the empty references.
    for (const auto& p : panelOrder_) panels.push_back(p.tryGet());
    panelShown_ = !panels.empty();
    // With a panel open these are drawn but disabled.
    for (const auto& laid : layout_)
        if (!panelOf(laid.widget->object())) drawWidget(engine, laid, style, panels.empty());
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const float margin = 36.0f * box.scale;
    for (const SceneObject* panel : panels) {
        // Laid once for each panel, so a lower panel is darkened along with the screen when
        // another opens over it.
        draw->AddRectFilled({0, 0}, im(windowSize), IM_COL32(0, 0, 0, 140));
        // Starts inside out, so the first widget sets both corners; a panel with no visible widget
        // leaves min beyond max and gets no backdrop.
        ScreenRect frame{glm::vec2(FLT_MAX), glm::vec2(-FLT_MAX)};
        for (const auto& laid : layout_)
            if (panelOf(laid.widget->object()) == panel && laid.rect.size().x >= 1.0f) {
                frame.min = glm::min(frame.min, laid.rect.min);
                frame.max = glm::max(frame.max, laid.rect.max);
            }
        if (frame.min.x <= frame.max.x) {
            draw->AddRectFilled(im(frame.min - margin), im(frame.max + margin), IM_COL32(24, 30, 40, 255), 18.0f * box.scale);
            draw->AddRect(im(frame.min - margin), im(frame.max + margin), colour(style.accent), 18.0f * box.scale, 0,
                          std::max(1.0f, 4.0f * box.scale));
        }
        // Drawn after the backdrop, which would cover them otherwise; only the last panel opened
        // takes input.
        for (const auto& laid : layout_)
            if (panelOf(laid.widget->object()) == panel) drawWidget(engine, laid, style, panel == panels.back());
    }
    ImGui::End();
    ImGui::PopStyleVar();
}

// Closes the ImGui frame and sends its lists to GL. The draw calls are counted from the lists'
// commands, so drawCalls() is current only after this.
void WidgetLayer::render() {
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    drawCalls_ = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) drawCalls_ += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
}

} // namespace sr
