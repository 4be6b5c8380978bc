/*
 * Builds a frame in a fixed order: the view is picked, figures advance, requested silhouettes are
 * drawn and read back, then come the scene, the widgets, the overlay, the swap and last the
 * sounds. The stages share one PresentedFrame, which collects their statistics and becomes last_
 * at the end. A small state kept between frames holds and blends the picture after a cut-away
 * camera lets go.
 */
#include "platform/window/presenter.h"

#include <GL/gl.h>
#include <imgui.h>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_synth.h"
#include "platform/render/dressing_draw.h"

namespace sr {

namespace {
// The scope's glass magnifies beyond the camera's own zoom: at its widest a
// zombie 60 m off fills a few percent of the circle and its head is a mark.
constexpr float kScopeLenses = 2.6f;
// Where a check looks at a figure standing on its origin.
constexpr glm::vec3 kFigureMiddle{0.0f, 0.9f, 0.0f};
constexpr float kFootstepVolume = 0.35f;
constexpr std::size_t kMostFootsteps = 6; // a frame's, so a crowd is a patter and not a roar
} // namespace

ScopeMask scopeMaskFor(glm::ivec2 size) {
    // A 1280 by 720 window gives the centre (640, 360) and a radius of 0.45 * 720 = 324 pixels.
    return {glm::vec2(size) * 0.5f, 0.45f * static_cast<float>(std::min(size.x, size.y))};
}

Presenter::Presenter(Engine& engine, Window& window)
    : engine_(engine), window_(window), models_(engine.dataDir() + "/models", engine.log()), figures_(models_),
      widgets_(window), footstep_(synth::glide("Footstep", 95.0, 55.0, 0.09, 0.9)) {}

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

View Presenter::pickView(const Camera* shown, float aspect, float magnification, bool& cutAway) {
    // Returns before the cut-back state is touched, so an override starts no hold or blend of its
    // own when it ends.
    if (viewOverride) {
        cutAway = true;
        return *viewOverride;
    }
    const View live = shown ? viewFrom(*shown, aspect, magnification) : defaultView(aspect);
    // Unscaled time, so the hold and blend last as long when the game's time is slowed or stopped.
    const double now = engine_.clock().unscaledTime();
    const bool nowCutAway = shown && shown->cutAway;
    // Starts on the first frame after the cut-away; cutBack_.from still has the view stored on its
    // last frame.
    if (lastWasCutAway_ && !nowCutAway) cutBack_.startedAt = now;
    lastWasCutAway_ = nowCutAway;
    cutAway = nowCutAway;
    if (nowCutAway) {
        // Stored anew each cut-away frame, which also cancels a cut-back still running from an
        // earlier one.
        cutBack_ = {live, -1.0};
        return live;
    }
    if (cutBack_.startedAt < 0) return live;
    const double since = now - cutBack_.startedAt;
    if (since >= kStrikeHold + kCutBackBlend) {
        cutBack_.startedAt = -1.0;
        return live;
    }
    // The hold and the blend still count as cut away, so present leaves the widgets out until the
    // live view is fully back.
    cutAway = true;
    if (since < kStrikeHold) return cutBack_.from;
    const float t = static_cast<float>((since - kStrikeHold) / kCutBackBlend);
    // Smoothstep eases both ends of the blend: 0.675 s after the cut t is 0.5 and so is the
    // weight, but at t = 0.25 the weight is only about 0.16.
    return blendViews(cutBack_.from, live, t * t * (3.0f - 2.0f * t), aspect);
}

void Presenter::listenFrom(const View& view) {
    auto& mixer = engine_.service<AudioMixer>();
    // glm stores columns first, so these three elements are the view matrix's first row: the
    // camera's right-hand axis in world space, which tells left from right.
    mixer.setListener({view.position, glm::vec3(view.view[0][0], view.view[1][0], view.view[2][0])});
    if (primitiveModels) return; // the shapes take no steps
    const auto& steps = figures_.footfalls();
    for (std::size_t n = 0; n < steps.size() && n < kMostFootsteps; ++n)
        mixer.start(footstep_, kFootstepVolume, false, Ref<const SceneObject>(*steps[n]));
}

const PresentedFrame& Presenter::present(Picture* keep, Picture* keepScene) {
    // Switched before anything reads it, so one look holds for the whole frame.
    if (alternateLooks) primitiveModels = !primitiveModels;
    PresentedFrame frame;
    frame.primitive = primitiveModels;
    frame.size = window_.drawableSize();
    const float aspect = frame.size.y > 0 ? static_cast<float>(frame.size.x) / static_cast<float>(frame.size.y) : 1.0f;
    const Camera* shown = shownCamera(engine_);
    frame.scoped = shown && shown->scoped;
    frame.view = pickView(shown, aspect, frame.scoped && !primitiveModels ? kScopeLenses : 1.0f, frame.cutAway);
    const ScopeMask mask = scopeMaskFor(frame.size);
    frame.scope = {mask.centre - glm::vec2(mask.radius), mask.centre + glm::vec2(mask.radius)};

    StageClock stages(frame.stages);
    widgets_.beginFrame();
    stages.charge(FrameStage::Widgets);
    if (!primitiveModels) figures_.advance(engine_);
    stages.charge(FrameStage::Animation);
    FigureAnimation* figures = primitiveModels ? nullptr : &figures_;
    // Silhouettes use the window's own buffer, so they are drawn and read back before the real
    // frame, which then clears it.
    for (const auto& request : silhouettes) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const View view = request.centred ? viewToward(frame.view, request.object->position() + kFigureMiddle, aspect) : frame.view;
        renderer_.draw(collectDrawList(engine_, view, recolour, figures, request.object), view, frame.size,
                       frame.scoped ? &mask : nullptr, false);
        read(window_, *request.picture);
    }
    silhouettes.clear();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    stages.charge(FrameStage::Scene);
    DrawList list = collectDrawList(engine_, frame.view, recolour, figures);
    if (figures && dressingShown) addDressingAndMarks(engine_, frame.view, models_, list);
    stages.charge(FrameStage::DrawList);
    frame.scene = renderer_.draw(list, frame.view, frame.size, frame.scoped ? &mask : nullptr);
    if (keepScene) read(window_, *keepScene);
    stages.charge(FrameStage::Scene);
    if (!frame.cutAway) widgets_.drawWidgets(engine_, frame.view, style, frame.scoped ? &frame.scope : nullptr);
    // The widget layer keeps its answer from the last drawWidgets; a cut-away frame skips that
    // call and must not repeat the old answer.
    frame.panelShown = !frame.cutAway && widgets_.panelShown();
    // Runs between beginFrame and render, the only span in which ImGui accepts drawing.
    if (overlay) overlay(frame);
    widgets_.render();
    frame.widgetDrawCalls = widgets_.drawCalls();
    if (keep) read(window_, *keep);
    stages.charge(FrameStage::Widgets);
    window_.swap();
    stages.charge(FrameStage::Swap);
    listenFrom(frame.view);
    stages.charge(FrameStage::Sound);
    // Copied after the last charge, because the stage clock writes into the local frame. The next
    // present overwrites what the returned reference shows.
    last_ = frame;
    return last_;
}

} // namespace sr
