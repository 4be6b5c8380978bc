#include "platform/window/presenter.h"

#include <GL/gl.h>
#include <imgui.h>

namespace sr {

ScopeMask scopeMaskFor(glm::ivec2 size) {
    return {glm::vec2(size) * 0.5f, 0.45f * static_cast<float>(std::min(size.x, size.y))};
}

Presenter::Presenter(Engine& engine, Window& window) : engine_(engine), window_(window), widgets_(window) {}

namespace {
constexpr double kStrikeHold = 0.5; // seconds the strike stays in view once the cut-away ends
constexpr double kCutBackBlend = 0.35;

void read(const Window& window, Picture& into) {
    glm::ivec2 size;
    into.rgb = window.readPixels(size);
    into.width = size.x;
    into.height = size.y;
}
} // namespace

View Presenter::pickView(const Camera* shown, float aspect, bool& cutAway) {
    const View live = shown ? viewFrom(*shown, aspect) : defaultView(aspect);
    const double now = engine_.clock().unscaledTime();
    const bool nowCutAway = shown && shown->cutAway;
    if (lastWasCutAway_ && !nowCutAway) cutBack_.startedAt = now;
    lastWasCutAway_ = nowCutAway;
    cutAway = nowCutAway;
    if (nowCutAway) {
        cutBack_ = {live, -1.0};
        return live;
    }
    if (cutBack_.startedAt < 0) return live;
    const double since = now - cutBack_.startedAt;
    if (since >= kStrikeHold + kCutBackBlend) {
        cutBack_.startedAt = -1.0;
        return live;
    }
    cutAway = true;
    if (since < kStrikeHold) return cutBack_.from;
    const float t = static_cast<float>((since - kStrikeHold) / kCutBackBlend);
    return blendViews(cutBack_.from, live, t * t * (3.0f - 2.0f * t), aspect);
}

const PresentedFrame& Presenter::present(Picture* keep, Picture* keepScene) {
    PresentedFrame frame;
    frame.size = window_.drawableSize();
    const float aspect = frame.size.y > 0 ? static_cast<float>(frame.size.x) / static_cast<float>(frame.size.y) : 1.0f;
    const Camera* shown = shownCamera(engine_);
    frame.view = pickView(shown, aspect, frame.cutAway);
    frame.scoped = shown && shown->scoped;
    const ScopeMask mask = scopeMaskFor(frame.size);
    frame.scope = {mask.centre - glm::vec2(mask.radius), mask.centre + glm::vec2(mask.radius)};

    widgets_.beginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const DrawList list = collectDrawList(engine_, frame.view, recolour);
    frame.scene = renderer_.draw(list, frame.view, frame.size, frame.scoped ? &mask : nullptr);
    if (keepScene) read(window_, *keepScene);
    if (!frame.cutAway) widgets_.drawWidgets(engine_, frame.view, style, frame.scoped ? &frame.scope : nullptr);
    frame.panelShown = !frame.cutAway && widgets_.panelShown();
    if (overlay) overlay(frame);
    widgets_.render();
    frame.widgetDrawCalls = widgets_.drawCalls();
    if (keep) read(window_, *keep);
    window_.swap();
    last_ = frame;
    return last_;
}

} // namespace sr
