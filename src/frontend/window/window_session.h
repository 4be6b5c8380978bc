#pragma once
// The game in a window: the presenter draws at the end of every engine frame,
// after the window's events have been turned into input and aim. The loop
// (or a scenario) only steps the engine.
#include <functional>
#include <memory>
#include <string>

#include "frontend/window/fixed_steps.h"
#include "frontend/window/kill_cam_clips.h"
#include "frontend/window/window_controls.h"
#include "frontend/window/window_captions.h"
#include "frontend/window/window_overlay.h"
#include "frontend/window/window_settings.h"
#include "platform/core/engine.h"
#include "platform/window/presenter.h"
#include "platform/window/window.h"
#include "platform/window/window_input.h"

namespace sr {

struct WindowRunSettings {
    WindowSettings window;
    bool lowPower = false; // 30 frames a second
    bool primitiveModels = false; // shapes instead of models, for side-by-side figures
    bool alternateLooks = false;  // models and shapes in turn, a frame each, for paired figures
    bool silent = false; // no sound device (a clip drawn off screen)
};

class WindowSession {
public:
    // Null, with the reason, when no window can be opened.
    static std::unique_ptr<WindowSession> open(Engine& engine, const WindowRunSettings& settings, std::string& error);
    // On a window already open (another engine's before).
    static std::unique_ptr<WindowSession> attach(Engine& engine, const WindowRunSettings& settings,
                                                 std::unique_ptr<Window> window);
    // The window, for the next session; this one draws no more.
    std::unique_ptr<Window> releaseWindow() { return std::move(window_); }

    // Watching, not playing: the player's input reaches no game widget or control.
    bool watchOnly = false;
    // Drawn after the game's overlay (a replay viewer's controls).
    std::function<void()> extraOverlay;
    // While watching: each key pressed (an SDL key code), for the viewer's shortcuts.
    std::function<void(int key)> onWatchKey;
    // Whether the engine's frames draw; off, showStill draws instead.
    void setDrawing(bool on) { drawing_ = on; }
    // Takes the window's events and draws the scene as it stands, outside a frame.
    void showStill();

    Engine& engine() { return engine_; }
    Window& window() { return *window_; }
    Presenter& presenter() { return *presenter_; }
    WindowControls& controls() { return controls_; }
    KillCamClips& clips() { return *clips_; }
    bool settingsOpen() const { return settingsOpen_; }
    const WindowRunSettings& settings() const { return settings_; }

    // Runs the next engine frame, keeping its picture (and the scene under the widgets).
    void captureNextFrame(Picture* all, Picture* scene) {
        keep_ = all;
        keepScene_ = scene;
    }
    // Plays on the real clock until the game quits or the window closes.
    int loop();

private:
    WindowSession(Engine& engine, const WindowRunSettings& settings, std::unique_ptr<Window> window);
    void present();
    void watchEvents();
    void connectPlatformServices();
    void tell(const std::string& notice, const std::string& clipboard);
    void drawSaveClip(const PresentedFrame& frame);

    Engine& engine_;
    WindowRunSettings settings_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<Presenter> presenter_;
    WindowInput input_;
    WindowControls controls_;
    FixedSteps steps_;
    CaptionedOutput* captions_ = nullptr; // owned by the mixer
    std::unique_ptr<KillCamClips> clips_;
    bool settingsOpen_ = false;
    std::string notice_; // shown until the unscaled clock reaches noticeUntil_
    double noticeUntil_ = 0.0;
    Picture* keep_ = nullptr;
    Picture* keepScene_ = nullptr;
    bool drawing_ = true; // false on a step the loop does not show
};

} // namespace sr
