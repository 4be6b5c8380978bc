#pragma once
// Draws the engine's scenes into the window: the shown camera's view through
// the renderer, the scope's mask while that camera is scoped, the
// widgets, then whatever overlay the front end adds (reticle, captions,
// notices). It only reads the scene; button presses go back as posted work.
// The view's eye is where the mixer's voices are heard from, and the
// figures drawn walking or running are heard stepping.
#include <functional>
#include <memory>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/model/model.h"
#include "platform/render/figure_animation.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/window/frame_stages.h"
#include "platform/window/picture.h"
#include "platform/window/widget_layer.h"
#include "platform/window/window.h"

namespace sr {

struct PresentedFrame {
    View view;
    glm::ivec2 size{0};
    FrameStats scene;
    FrameStageTimes stages; // the drawing thread's CPU time in each stage of presenting it
    int widgetDrawCalls = 0;
    bool primitive = false; // drawn with the shapes instead of the models
    bool scoped = false;
    bool cutAway = false; // a cut-away view, or the hold and blend after one: no widgets
    bool panelShown = false; // an overlay panel stands over the screen
    ScreenRect scope; // the see-through circle's bounds, window pixels
    int drawCalls() const { return scene.drawCalls + widgetDrawCalls; }
};

// A check's request: the next frame also draws object alone on black into
// picture, seen from the shown camera or, if centred, turned to face it.
struct SilhouetteRequest {
    const SceneObject* object;
    Picture* picture;
    bool centred = false;
};

class Presenter {
public:
    Presenter(Engine& engine, Window& window);

    WidgetLayer& widgets() { return widgets_; }
    const Renderer& renderer() const { return renderer_; }
    const FigureAnimation& figures() const { return figures_; }
    WidgetStyle style;
    Recolour recolour = nullptr;
    // Today's shapes instead of the models, to compare the two.
    bool primitiveModels = false;
    // The two in turn, a frame each, so both are timed under the same load.
    bool alternateLooks = false;
    // The levels' dressing and the marks on the ground (with the models only).
    bool dressingShown = true;
    // Served and emptied by the next present.
    std::vector<SilhouetteRequest> silhouettes;
    // A front end's own camera (a replay's bullet camera), drawn as a cut-away while set.
    std::optional<View> viewOverride;
    // Drawn over everything with ImGui's foreground list.
    std::function<void(const PresentedFrame&)> overlay;

    // Draws one frame and shows it; keep gets the picture drawn, keepScene
    // the same before the widgets and overlay went on.
    const PresentedFrame& present(Picture* keep = nullptr, Picture* keepScene = nullptr);
    const PresentedFrame& last() const { return last_; }

private:
    Engine& engine_;
    Window& window_;
    Renderer renderer_;
    ModelLibrary models_;
    FigureAnimation figures_;
    WidgetLayer widgets_;
    PresentedFrame last_;
    // After a cut-away view ends: its last picture held, then blended into the shown camera's.
    struct CutBack {
        View from;
        double startedAt = -1.0; // unscaled time; below 0 when none runs
    } cutBack_;
    bool lastWasCutAway_ = false;
    View pickView(const Camera* shown, float aspect, float magnification, bool& cutAway);
    void listenFrom(const View& view);
    AudioClipRef footstep_;
};

// The scope's circle for a window of that size: centred, 45% of the shorter side.
ScopeMask scopeMaskFor(glm::ivec2 size);

} // namespace sr
