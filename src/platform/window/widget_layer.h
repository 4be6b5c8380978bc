#pragma once
// The screen's widgets drawn with Dear ImGui at their laid-out rectangles.
// A press on a button runs its bindings the way a scripted click does
// (ButtonWidget::click), as main-thread work of the next frame; typing into
// an input field sets its text as if typed.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/engine.h"
#include "platform/render/view.h"
#include "platform/window/widget_layout.h"

union SDL_Event;
struct ImFont;

namespace sr {

class Window;

// A label as last drawn: the text's extent at the size it was drawn, and the
// rectangle it had to fit.
struct DrawnLabel {
    const SceneObject* object;
    std::string text;
    glm::vec2 extent;
    ScreenRect rect;
    bool fits() const { return extent.x <= rect.size().x + 0.5f && extent.y <= rect.size().y + 0.5f; }
};

struct WidgetStyle {
    bool mirrored = false; // left-handed layout
    glm::vec4 accent{0.95f, 0.65f, 0.15f, 1.0f};
};

class WidgetLayer {
public:
    explicit WidgetLayer(Window& window);
    ~WidgetLayer();
    WidgetLayer(const WidgetLayer&) = delete;
    WidgetLayer& operator=(const WidgetLayer&) = delete;

    void processEvent(const SDL_Event& event);
    bool wantsMouse() const;
    bool wantsKeyboard() const;

    void beginFrame();
    // Screen widgets, and the health bars of shapes in view (within the
    // scope's circle when one is given).
    void drawWidgets(Engine& engine, const View& view, const WidgetStyle& style, const ScreenRect* scope = nullptr);
    void render();

    int drawCalls() const { return drawCalls_; }
    const std::vector<LaidOutWidget>& lastLayout() const { return layout_; }
    const std::vector<DrawnLabel>& lastLabels() const { return labels_; }
    // The health bars drawn in the last frame (those whose shapes showed).
    const std::vector<const SceneObject*>& lastBars() const { return bars_; }
    // Whether an overlay panel was on screen in the last frame drawn.
    bool panelShown() const { return panelShown_; }
    // Off, the widgets are drawn but take no presses (a replay being watched).
    bool interactive = true;

private:
    void drawWorldBars(Engine& engine, const View& view, glm::vec2 windowSize, const ScreenRect* scope);
    void drawWidget(Engine& engine, const LaidOutWidget& laid, const WidgetStyle& style, bool live);
    void drawLabel(const SceneObject& object, const ScreenRect& rect, const std::string& text, bool shadowed, float scale);

    Window& window_;
    ImFont* font_ = nullptr;
    int drawCalls_ = 0;
    std::vector<LaidOutWidget> layout_;
    std::vector<DrawnLabel> labels_;
    std::vector<const SceneObject*> bars_;
    bool panelShown_ = false;
    std::vector<Ref<SceneObject>> panelOrder_; // shown overlay panels, the last opened last
};

// A button's caption: its text child, else its name in words, without a
// trailing "Button", "Btn" or "Ref" ("nextButton" reads "Next"); a close box
// ("Cross", "CloseName") reads "X".
std::string buttonCaption(const SceneObject& button);

} // namespace sr
