#pragma once
// --replay FILE in the window: the level watched from its first frame at 1x,
// 2x or 4x, paused, scrubbed, and seen through a bullet camera at each kill.
// A seek plays the replay again from the start, unseen and as fast as a
// headless run, to the frame, then shows it there: the world cannot run
// backwards, so each seek back starts a fresh engine in the same window.
// The controls are buttons under the picture, each with a key.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontend/replay/replay.h"
#include "frontend/window/window_session.h"

namespace sr {

class ZombieAI;

// A kill's bullet camera part of its way (t from 0 to 1) from the rifle
// toward the head, looking at it; it stops short of the head.
View bulletCameraView(const glm::vec3& from, const glm::vec3& to, float t, float aspect);

class ReplayViewer {
public:
    // Null, with the reason, when no window can be opened.
    static std::unique_ptr<ReplayViewer> open(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings,
                                              std::string& error);
    ~ReplayViewer();

    Engine& engine() { return pass_->engine(); }
    const Replay& replay() const { return replay_; }
    WindowSession& session() { return *session_; }
    long frame() { return pass_->player().frame(); }
    int speed() const { return speed_; }
    bool paused() const { return paused_; }
    bool bulletCamera() const { return bulletCamera_; }
    // While a kill's bullet camera is flying.
    bool flying() const { return flight_.turnsLeft > 0; }
    // The frame of the last kill this pass went through, if any.
    std::optional<long> lastKillFrame() const { return lastKill_; }
    // Off, the viewer's own controls are not drawn (a clip filmed off screen).
    bool controlsShown = true;
    // Called with the new session each time a seek back starts a fresh engine.
    std::function<void(WindowSession&)> onSession;

    void setSpeed(int framesPerTurn) { speed_ = framesPerTurn; }
    void setPaused(bool paused) { paused_ = paused; }
    void setBulletCamera(bool on);
    // To that frame of the level (clamped to its span), then shown.
    void seek(long frame);
    // One picture: speed frames of the replay unless paused (or a kill's
    // bullet camera is flying), shown unless told not to; false once the window closed.
    bool turn(bool shown = true);
    // On the real clock until the window closes.
    int loop();

    // Where each control was last drawn, by name: "1x", "2x", "4x", "pause",
    // "bullet-camera", "scrub".
    const std::map<std::string, ScreenRect>& controls() const { return controls_; }

private:
    ReplayViewer(const Replay& replay, FreshPass fresh, const WindowRunSettings& settings);
    void restart();
    bool stepUnseen();
    void noteKills();
    void flyBulletCamera();
    void show();
    void drawControls();
    void pressKey(int key);
    void noteControl(const std::string& name);

    const Replay& replay_;
    FreshPass fresh_;
    WindowRunSettings settings_;
    std::unique_ptr<Window> window_; // between passes; the session has it meanwhile
    std::unique_ptr<WindowSession> session_;
    std::unique_ptr<ReplayPass> pass_;
    int speed_ = 1;
    bool paused_ = false;
    bool bulletCamera_ = false;
    std::vector<const ZombieAI*> fallen_; // this pass's kills so far
    std::optional<long> lastKill_;
    int settling_ = 0; // pictures a fresh session draws more before it is seen
    struct Flight {
        glm::vec3 from, to;
        int turnsLeft = 0;
    } flight_{};
    std::optional<long> seekTo_; // asked for while drawing or polling, done before the next turn
    std::optional<int> scrubbing_; // where the scrub bar is held
    std::map<std::string, ScreenRect> controls_;
};

} // namespace sr
