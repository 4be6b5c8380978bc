#include "platform/window/presenter.h"

#include <GL/gl.h>
#include <imgui.h>

namespace sr {

ScopeMask scopeMaskFor(glm::ivec2 size) {
    return {glm::vec2(size) * 0.5f, 0.45f * static_cast<float>(std::min(size.x, size.y))};
}

Presenter::Presenter(Engine& engine, Window& window) : engine_(engine), window_(window), widgets_(window) {}

namespace {
void read(const Window& window, Picture& into) {
    glm::ivec2 size;
    into.rgb = window.readPixels(size);
    into.width = size.x;
    into.height = size.y;
}
} // namespace

const PresentedFrame& Presenter::present(Picture* keep, Picture* keepScene) {
    PresentedFrame frame;
    frame.size = window_.drawableSize();
    const float aspect = frame.size.y > 0 ? static_cast<float>(frame.size.x) / static_cast<float>(frame.size.y) : 1.0f;
    const Camera* shown = shownCamera(engine_);
    frame.view = shown ? viewFrom(*shown, aspect) : defaultView(aspect);
    frame.scoped = shown && shown->scoped;
    const ScopeMask mask = scopeMaskFor(frame.size);
    frame.scope = {mask.centre - glm::vec2(mask.radius), mask.centre + glm::vec2(mask.radius)};

    widgets_.beginFrame();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const DrawList list = collectDrawList(engine_, frame.view, recolour);
    frame.scene = renderer_.draw(list, frame.view, frame.size, frame.scoped ? &mask : nullptr);
    if (keepScene) read(window_, *keepScene);
    widgets_.drawWidgets(engine_, frame.view, style, frame.scoped ? &frame.scope : nullptr);
    if (overlay) overlay(frame);
    widgets_.render();
    frame.widgetDrawCalls = widgets_.drawCalls();
    if (keep) read(window_, *keep);
    window_.swap();
    last_ = frame;
    return last_;
}

} // namespace sr
